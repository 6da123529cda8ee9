/*
 * Does exact arithmetic on fractions, rounding only in the functions that are asked to. A value is
 * held as two 64-bit integers in lowest terms with a positive denominator, or as a GMP rational
 * when either part does not fit. Operators on two small values work in 128 bits and reduce the
 * result; if either operand is big, both go through GMP, and the result returns to the small form
 * when it fits. The flag big_ says which form is in use, and with it whether q_ is initialised and
 * must be freed.
 */
#include "records/Exact.h"

#include <charconv>
#include <cstring>

namespace {

// GCC's 128-bit integers, which hold any product of two 64-bit values.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL};
// The last index of the table above. 10^18 is the highest power of ten that fits in a signed
// 64-bit integer, and the short paths of decimal and roundedUnits stay within it.
constexpr long kSmallPower = 18;

u128 magnitude(i128 v) {
    return v < 0 ? static_cast<u128>(-v) : static_cast<u128>(v);
}

// Euclid's method. gcd(0, d) is d, so fromParts turns a zero over any denominator into 0/1.
u128 gcd(u128 a, u128 b) {
    while (b != 0) {
        const u128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

bool fitsInt64(i128 v) {
    return v >= INT64_MIN && v <= INT64_MAX;
}

// GMP's setters take an unsigned long, so the magnitude goes in as two halves of 64 bits, the
// upper one shifted up before the lower is added. The sign is put on last.
void setI128(mpz_t z, i128 v) {
    const u128 u = magnitude(v);
    mpz_set_ui(z, static_cast<unsigned long>(u >> 64));
    mpz_mul_2exp(z, z, 64);
    mpz_add_ui(z, z, static_cast<unsigned long>(u & ~0UL));
    if (v < 0)
        mpz_neg(z, z);
}

std::string digitsOf(const mpz_t z) {
    // Two places more than the digits, for a minus sign and the closing zero byte. mpz_sizeinbase
    // may count one digit too many, so the text is cut at the zero byte rather than at the
    // computed size.
    std::string s(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, z);
    s.resize(s.find('\0'));
    return s;
}

std::string digitsOf(std::uint64_t u) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, u);
    return std::string(buf, res.ptr);
}

// A GMP rational that frees itself.
struct Rational {
    mpq_t q;
    Rational() { mpq_init(q); }
    ~Rational() { mpq_clear(q); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
};

} // namespace

// The two forms of a value, and the step between them: a value that fits in
// 64 bits is always held small, so each value has one form.
struct ExactAccess {
    // `out` must already be initialised. Either form comes out canonical, which GMP's rational
    // functions require of their operands.
    static void load(const Exact& e, mpq_t out) {
        if (e.big_) {
            mpq_set(out, e.q_);
        } else {
            mpz_set_si(mpq_numref(out), e.n_);
            mpz_set_si(mpq_denref(out), e.d_);
        }
    }
    // `q` must be in lowest terms with a positive denominator, as nothing is reduced here. Both
    // parts must fit for the small form: 1/2^70 stays big though its numerator is 1.
    static Exact fromMpq(const mpq_t q) {
        Exact r;
        if (mpz_fits_slong_p(mpq_numref(q)) && mpz_fits_slong_p(mpq_denref(q))) {
            r.n_ = mpz_get_si(mpq_numref(q));
            r.d_ = mpz_get_si(mpq_denref(q));
        } else {
            r.big_ = true;
            mpq_init(r.q_);
            mpq_set(r.q_, q);
        }
        return r;
    }
    // n / d in lowest terms; d is not zero, and both are below 2^127 in size.
    static Exact fromParts(i128 n, i128 d) {
        // The sign moves to the numerator, so 3/-6 becomes -3/6 and then -1/2. Comparison and
        // rounding rely on a positive denominator.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const u128 g = gcd(magnitude(n), static_cast<u128>(d));
        if (g > 1) {
            n /= static_cast<i128>(g);
            d /= static_cast<i128>(g);
        }
        // Tested after the reduction, so a product that outgrew 64 bits on the way can still end
        // up small.
        if (fitsInt64(n) && fitsInt64(d)) {
            Exact r;
            r.n_ = static_cast<std::int64_t>(n);
            r.d_ = static_cast<std::int64_t>(d);
            return r;
        }
        Rational q;
        setI128(mpq_numref(q.q), n);
        setI128(mpq_denref(q.q), d);
        return fromMpq(q.q);
    }
    // The operands may be of either form. Two big values can have a small result, as when one is
    // subtracted from itself, and fromMpq then gives it the small form.
    template <class Op> static Exact viaGmp(const Exact& a, const Exact& b, Op op) {
        Rational x, y, r;
        load(a, x.q);
        load(b, y.q);
        op(r.q, x.q, y.q);
        return fromMpq(r.q);
    }
    static bool small(const Exact& a, const Exact& b) { return !a.big_ && !b.big_; }
};

Exact::Exact(const Exact& other) : n_(other.n_), d_(other.d_), big_(other.big_) {
    // q_ is initialised only in a big value; a small one must not touch it.
    if (big_) {
        mpq_init(q_);
        mpq_set(q_, other.q_);
    }
}
Exact::Exact(Exact&& other) noexcept : n_(other.n_), d_(other.d_), big_(other.big_) {
    if (big_) {
        // GMP's values hold no pointer to themselves, so the limbs move over.
        std::memcpy(static_cast<void*>(&q_), &other.q_, sizeof q_);
        // The limbs now have one owner. Without this the destructor of `other` would free them a
        // second time.
        other.big_ = false;
    }
}
Exact& Exact::operator=(const Exact& other) {
    if (this != &other) {
        // The copy is made first and then moved in, so releasing the old limbs is left to the move
        // assignment.
        Exact copy(other);
        *this = std::move(copy);
    }
    return *this;
}
Exact& Exact::operator=(Exact&& other) noexcept {
    if (this != &other) {
        // The old limbs must be freed before q_ is overwritten, or they would leak. The
        // self-assignment test above keeps this from freeing the very limbs to be taken over.
        if (big_)
            mpq_clear(q_);
        n_ = other.n_;
        d_ = other.d_;
        big_ = other.big_;
        if (big_) {
            std::memcpy(static_cast<void*>(&q_), &other.q_, sizeof q_);
            other.big_ = false;
        }
    }
    return *this;
}
Exact::~Exact() {
    if (big_)
        mpq_clear(q_);
}

Exact Exact::ratio(long long n, long long d) {
    return ExactAccess::fromParts(n, d);
}

// The value is digits x 10^exponent: "1250" with -2 is 1250/100, held as 25/2. `digits` must hold
// decimal digits only; the sign comes in `negative`.
Exact Exact::decimal(std::string_view digits, long exponent, bool negative) {
    const auto size = static_cast<long>(digits.size());
    // Size and exponent together keep the numerator below 10^18: three digits allow an exponent up
    // to 15, and 16 goes to GMP. A negative exponent needs only a power within the table.
    if (size <= kSmallPower && exponent >= -kSmallPower && exponent <= kSmallPower - size) {
        std::uint64_t n = 0;
        for (char c : digits)
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        i128 num = n;
        i128 den = 1;
        if (exponent >= 0)
            num *= kPowersOfTen[exponent];
        else
            den = kPowersOfTen[-exponent];
        return ExactAccess::fromParts(negative ? -num : num, den);
    }
    Rational r;
    // GMP needs a text that ends in a zero byte, which a string_view does not promise.
    const std::string text(digits);
    mpz_set_str(mpq_numref(r.q), text.c_str(), 10);
    Rational power;
    mpz_ui_pow_ui(mpq_numref(power.q), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0)
        mpz_mul(mpq_numref(r.q), mpq_numref(r.q), mpq_numref(power.q));
    else
        mpz_set(mpq_denref(r.q), mpq_numref(power.q));
    if (negative)
        mpz_neg(mpq_numref(r.q), mpq_numref(r.q));
    // Needed because the power of ten may share factors with the digits, as 50 over 10^20 does,
    // and fromMpq does not reduce.
    mpq_canonicalize(r.q);
    return ExactAccess::fromMpq(r.q);
}

Exact Exact::operator+(const Exact& o) const {
    // Each product is at most 2^126 in size and their sum stays within a signed 128-bit integer,
    // so nothing overflows before the reduction.
    if (ExactAccess::small(*this, o))
        return ExactAccess::fromParts(static_cast<i128>(n_) * o.d_ + static_cast<i128>(o.n_) * d_,
                                      static_cast<i128>(d_) * o.d_);
    return ExactAccess::viaGmp(*this, o, mpq_add);
}
Exact Exact::operator-(const Exact& o) const {
    if (ExactAccess::small(*this, o))
        return ExactAccess::fromParts(static_cast<i128>(n_) * o.d_ - static_cast<i128>(o.n_) * d_,
                                      static_cast<i128>(d_) * o.d_);
    return ExactAccess::viaGmp(*this, o, mpq_sub);
}
Exact Exact::operator*(const Exact& o) const {
    if (ExactAccess::small(*this, o))
        return ExactAccess::fromParts(static_cast<i128>(n_) * o.n_, static_cast<i128>(d_) * o.d_);
    return ExactAccess::viaGmp(*this, o, mpq_mul);
}
// `o` must not be zero, since its numerator becomes the denominator. A negative divisor is fine:
// fromParts moves the sign up.
Exact Exact::operator/(const Exact& o) const {
    if (ExactAccess::small(*this, o))
        return ExactAccess::fromParts(static_cast<i128>(n_) * o.d_, static_cast<i128>(d_) * o.n_);
    return ExactAccess::viaGmp(*this, o, mpq_div);
}
Exact Exact::operator-() const {
    // Subtracting from zero works in 128 bits. Negating n_ itself would overflow for the lowest
    // 64-bit value, whose negative needs the big form.
    return Exact() - *this;
}

bool Exact::operator==(const Exact& o) const {
    return (*this <=> o) == 0;
}
std::strong_ordering Exact::operator<=>(const Exact& o) const {
    int c = 0;
    if (ExactAccess::small(*this, o)) {
        // Cross-multiplying keeps the order because both denominators are positive: 1/3 < 1/2 is
        // tested as 2 < 3.
        const i128 a = static_cast<i128>(n_) * o.d_;
        const i128 b = static_cast<i128>(o.n_) * d_;
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        Rational x, y;
        ExactAccess::load(*this, x.q);
        ExactAccess::load(o, y.q);
        c = mpq_cmp(x.q, y.q);
    }
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

int Exact::sign() const {
    if (big_)
        return mpq_sgn(q_);
    return (n_ > 0) - (n_ < 0);
}

Exact Exact::abs() const {
    return sign() < 0 ? -*this : *this;
}

// Drops the fraction toward zero in both forms: 7/2 gives 3 and -7/2 gives -3.
Exact Exact::truncated() const {
    if (!big_)
        return ExactAccess::fromParts(n_ / d_, 1);
    Rational r;
    mpz_tdiv_q(mpq_numref(r.q), mpq_numref(q_), mpq_denref(q_));
    return ExactAccess::fromMpq(r.q);
}

// Gives the value as a whole number of units of 10^-decimals, halves rounded away from zero: 1/8
// at two decimals is 12.5 units and gives 13, and -1/8 gives -13. Both paths round the magnitude
// and put the sign back afterwards.
Exact Exact::roundedUnits(int decimals) const {
    if (!big_ && decimals >= 0 && decimals <= kSmallPower) {
        const u128 scaled = magnitude(n_) * kPowersOfTen[decimals];
        const u128 d = static_cast<u128>(d_);
        u128 units = scaled / d;
        // Twice the remainder is compared with the denominator, so the half is found exactly,
        // without a division.
        if (2 * (scaled % d) >= d)
            ++units;
        const i128 signedUnits = static_cast<i128>(units);
        return ExactAccess::fromParts(n_ < 0 ? -signedUnits : signedUnits, 1);
    }
    Rational q, r;
    ExactAccess::load(*this, q.q);
    mpz_t rest, scaled;
    mpz_inits(rest, scaled, nullptr);
    mpz_abs(scaled, mpq_numref(q.q));
    // `rest` first holds the power of ten and only then, from the division below, the remainder.
    mpz_ui_pow_ui(rest, 10, static_cast<unsigned long>(decimals));
    mpz_mul(scaled, scaled, rest);
    mpz_tdiv_qr(mpq_numref(r.q), rest, scaled, mpq_denref(q.q));
    mpz_mul_2exp(rest, rest, 1);
    if (mpz_cmp(rest, mpq_denref(q.q)) >= 0)
        mpz_add_ui(mpq_numref(r.q), mpq_numref(r.q), 1);
    if (sign() < 0)
        mpz_neg(mpq_numref(r.q), mpq_numref(r.q));
    mpz_clears(rest, scaled, nullptr);
    return ExactAccess::fromMpq(r.q);
}

// Rounds to a whole number, a half going to the even neighbour: 5/2 gives 2 and 7/2 gives 4.
Exact Exact::roundedHalfEven() const {
    Rational q, r;
    ExactAccess::load(*this, q.q);
    mpz_t rest;
    mpz_init(rest);
    // The quotient is rounded down, so the remainder is never negative and adding one is the only
    // correction, for negative values too: -5/2 gives -3 with remainder 1, a tie, and as -3 is odd
    // the result is -2.
    mpz_fdiv_qr(mpq_numref(r.q), rest, mpq_numref(q.q), mpq_denref(q.q));
    mpz_mul_2exp(rest, rest, 1);
    const int c = mpz_cmp(rest, mpq_denref(q.q));
    if (c > 0 || (c == 0 && mpz_odd_p(mpq_numref(r.q))))
        mpz_add_ui(mpq_numref(r.q), mpq_numref(r.q), 1);
    mpz_clear(rest);
    return ExactAccess::fromMpq(r.q);
}

std::optional<std::int64_t> Exact::toInt64() const {
    // A big value never fits: it would be held small.
    if (big_ || d_ != 1)
        return std::nullopt;
    return n_;
}

std::string Exact::roundedText(int decimals) const {
    const Exact units = roundedUnits(decimals);
    std::string digits;
    if (units.big_) {
        Rational m;
        mpq_abs(m.q, units.q_);
        digits = digitsOf(mpq_numref(m.q));
    } else {
        digits = digitsOf(static_cast<std::uint64_t>(magnitude(units.n_)));
    }
    // There must be at least one digit before the point: 5 units at two decimals are padded to
    // "005" and become "0.05".
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    // The sign is taken from the rounded units, so -0.001 at two decimals reads "0.00" and not
    // "-0.00".
    if (units.sign() < 0)
        digits.insert(digits.begin(), '-');
    return digits;
}

std::string Exact::significantText(int significant) const {
    if (isZero())
        return "0";
    const auto power = [](long k) { return decimal("1", k, false); };
    // The decimal exponent e of the first digit: 10^e <= |v| < 10^(e+1).
    const Exact size = abs();
    Rational q;
    ExactAccess::load(*this, q.q);
    // Only an estimate from the lengths of numerator and denominator; the two loops below correct
    // it by exact comparison. For 1/8 it gives 0, and the first loop brings it to -1.
    long e = static_cast<long>(mpz_sizeinbase(mpq_numref(q.q), 10)) -
             static_cast<long>(mpz_sizeinbase(mpq_denref(q.q), 10));
    while (size < power(e))
        --e;
    while (size >= power(e + 1))
        ++e;
    // `significant` digits, rounded; a carry (9.99... to 10.0...) adds one.
    long shift = significant - 1 - e;
    std::string digits = (size * power(shift)).roundedText(0);
    if (static_cast<int>(digits.size()) > significant) {
        // The digit dropped is a zero, as such a carry gives a one followed by zeros: 9.99 with
        // two digits becomes "100", then "10" with shift 0.
        digits.pop_back();
        --shift;
    }
    // digits x 10^-shift, written plainly without trailing zeros.
    std::string out;
    const long point = static_cast<long>(digits.size()) - shift; // digits before the point
    // Three cases by where the point falls: before the digits (0.002 gives zeros after "0."), at
    // or past their end (1234 with two digits gives "12" and then "1200"), or among them.
    if (point <= 0)
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point >= static_cast<long>(digits.size()))
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    else
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    // Zeros are cut only after a point; without this test "1200" would become "12". "2.0" loses
    // its zero and then the bare point.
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
    Rational q;
    ExactAccess::load(*this, q.q);
    std::string s = digitsOf(mpq_numref(q.q));
    // A whole number is written without a denominator: "3", but "-1/2".
    if (mpz_cmp_ui(mpq_denref(q.q), 1) != 0)
        s += "/" + digitsOf(mpq_denref(q.q));
    return s;
}
