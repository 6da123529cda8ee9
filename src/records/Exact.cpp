#include "Exact.h"

#include <charconv>
#include <utility>

namespace {

// A GMP integer that frees itself.
struct Integer {
    mpz_t z;
    Integer() { mpz_init(z); }
    ~Integer() { mpz_clear(z); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
};

void setPowerOfTen(mpz_t out, unsigned long exponent) {
    mpz_ui_pow_ui(out, 10, exponent);
}

// Sets `out` to the whole number written by `digits` (0-9 only).
void setDigits(mpz_t out, std::string_view digits) {
    if (digits.size() <= 18) {
        unsigned long n = 0;
        for (char c : digits)
            n = n * 10 + static_cast<unsigned long>(c - '0');
        mpz_set_ui(out, n);
        return;
    }
    const std::string text(digits);
    mpz_set_str(out, text.c_str(), 10);
}

std::string digitsOf(const mpz_t z) {
    if (mpz_fits_ulong_p(z)) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, mpz_get_ui(z));
        return std::string(buf, res.ptr);
    }
    std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, z);
    s.resize(s.find('\0'));
    return s;
}

// |q| times 10^decimals, rounded half away from zero to a whole number (no sign).
void roundedMagnitude(mpz_t out, const mpq_t q, int decimals) {
    Integer scaled, rest;
    mpz_abs(scaled.z, mpq_numref(q));
    if (decimals > 0) {
        Integer power;
        setPowerOfTen(power.z, static_cast<unsigned long>(decimals));
        mpz_mul(scaled.z, scaled.z, power.z);
    }
    mpz_tdiv_qr(out, rest.z, scaled.z, mpq_denref(q));
    mpz_mul_2exp(rest.z, rest.z, 1);
    if (mpz_cmp(rest.z, mpq_denref(q)) >= 0)
        mpz_add_ui(out, out, 1);
}

} // namespace

Exact::Exact() {
    mpq_init(q_);
}
Exact::Exact(const Exact& other) {
    mpq_init(q_);
    mpq_set(q_, other.q_);
}
Exact::Exact(Exact&& other) noexcept {
    mpq_init(q_);
    mpq_swap(q_, other.q_);
}
Exact& Exact::operator=(const Exact& other) {
    mpq_set(q_, other.q_);
    return *this;
}
Exact& Exact::operator=(Exact&& other) noexcept {
    mpq_swap(q_, other.q_);
    return *this;
}
Exact::~Exact() {
    mpq_clear(q_);
}

Exact Exact::ratio(long long n, long long d) {
    Exact r;
    mpz_set_si(mpq_numref(r.q_), n);
    mpz_set_si(mpq_denref(r.q_), d);
    if (d < 0) {
        mpz_neg(mpq_numref(r.q_), mpq_numref(r.q_));
        mpz_neg(mpq_denref(r.q_), mpq_denref(r.q_));
    }
    mpq_canonicalize(r.q_);
    return r;
}

Exact Exact::decimal(std::string_view digits, long exponent, bool negative) {
    Exact r;
    setDigits(mpq_numref(r.q_), digits);
    if (exponent >= 0) {
        Integer power;
        setPowerOfTen(power.z, static_cast<unsigned long>(exponent));
        mpz_mul(mpq_numref(r.q_), mpq_numref(r.q_), power.z);
    } else {
        setPowerOfTen(mpq_denref(r.q_), static_cast<unsigned long>(-exponent));
    }
    if (negative)
        mpz_neg(mpq_numref(r.q_), mpq_numref(r.q_));
    mpq_canonicalize(r.q_);
    return r;
}

Exact Exact::operator+(const Exact& o) const {
    Exact r;
    mpq_add(r.q_, q_, o.q_);
    return r;
}
Exact Exact::operator-(const Exact& o) const {
    Exact r;
    mpq_sub(r.q_, q_, o.q_);
    return r;
}
Exact Exact::operator*(const Exact& o) const {
    Exact r;
    mpq_mul(r.q_, q_, o.q_);
    return r;
}
Exact Exact::operator/(const Exact& o) const {
    Exact r;
    mpq_div(r.q_, q_, o.q_);
    return r;
}
Exact Exact::operator-() const {
    Exact r;
    mpq_neg(r.q_, q_);
    return r;
}
Exact& Exact::operator+=(const Exact& o) {
    mpq_add(q_, q_, o.q_);
    return *this;
}

bool Exact::operator==(const Exact& o) const {
    return mpq_equal(q_, o.q_) != 0;
}
std::strong_ordering Exact::operator<=>(const Exact& o) const {
    const int c = mpq_cmp(q_, o.q_);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

int Exact::sign() const {
    return mpq_sgn(q_);
}

Exact Exact::abs() const {
    Exact r;
    mpq_abs(r.q_, q_);
    return r;
}

Exact Exact::truncated() const {
    Exact r;
    mpz_tdiv_q(mpq_numref(r.q_), mpq_numref(q_), mpq_denref(q_));
    return r;
}

Exact Exact::roundedUnits(int decimals) const {
    Exact r;
    roundedMagnitude(mpq_numref(r.q_), q_, decimals);
    if (sign() < 0)
        mpz_neg(mpq_numref(r.q_), mpq_numref(r.q_));
    return r;
}

Exact Exact::roundedHalfEven() const {
    Exact r;
    Integer rest;
    mpz_fdiv_qr(mpq_numref(r.q_), rest.z, mpq_numref(q_), mpq_denref(q_));
    mpz_mul_2exp(rest.z, rest.z, 1);
    const int c = mpz_cmp(rest.z, mpq_denref(q_));
    if (c > 0 || (c == 0 && mpz_odd_p(mpq_numref(r.q_))))
        mpz_add_ui(mpq_numref(r.q_), mpq_numref(r.q_), 1);
    return r;
}

std::optional<std::int64_t> Exact::toInt64() const {
    if (mpz_cmp_ui(mpq_denref(q_), 1) != 0 || !mpz_fits_slong_p(mpq_numref(q_)))
        return std::nullopt;
    return static_cast<std::int64_t>(mpz_get_si(mpq_numref(q_)));
}

std::string Exact::roundedText(int decimals) const {
    Integer units;
    roundedMagnitude(units.z, q_, decimals);
    std::string digits = digitsOf(units.z);
    const bool zero = mpz_sgn(units.z) == 0;
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    if (sign() < 0 && !zero)
        digits.insert(digits.begin(), '-');
    return digits;
}

std::string Exact::significantText(int significant) const {
    if (isZero())
        return "0";
    // The decimal exponent e of the first digit: 10^e <= |v| < 10^(e+1).
    const Exact magnitude = abs();
    long e = static_cast<long>(mpz_sizeinbase(mpq_numref(q_), 10)) -
             static_cast<long>(mpz_sizeinbase(mpq_denref(q_), 10));
    const auto power = [](long k) { return decimal("1", k, false); };
    while (magnitude < power(e))
        --e;
    while (magnitude >= power(e + 1))
        ++e;
    // `significant` digits, rounded; a carry (9.99... to 10.0...) adds one.
    long shift = significant - 1 - e;
    std::string digits = (magnitude * power(shift)).roundedText(0);
    if (static_cast<int>(digits.size()) > significant) {
        digits.pop_back();
        --shift;
    }
    // digits x 10^-shift, written plainly without trailing zeros.
    std::string out;
    const long point = static_cast<long>(digits.size()) - shift; // digits before the point
    if (point <= 0)
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point >= static_cast<long>(digits.size()))
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    else
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
    }
    if (sign() < 0)
        out.insert(out.begin(), '-');
    return out;
}

std::string Exact::fractionText() const {
    Integer n;
    mpz_abs(n.z, mpq_numref(q_));
    std::string s = (sign() < 0 ? "-" : "") + digitsOf(n.z);
    if (mpz_cmp_ui(mpq_denref(q_), 1) != 0)
        s += "/" + digitsOf(mpq_denref(q_));
    return s;
}
