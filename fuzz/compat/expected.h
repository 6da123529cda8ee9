/*
 * Holds either a result or an error in a std::variant whose index is the state: 0 for the value, 1
 * for the error. An error arrives wrapped in unexpected, which the converting constructors unwrap
 * into index 1, while a plain value goes to index 0. Reading a value that is absent aborts; asking
 * for an error that is absent makes std::get throw. The void form keeps the same indexes, with
 * monostate in the value's place.
 */
#pragma once
// Forced into every source of the fuzz build. clang 14 reports C++20 concepts
// as incomplete, so libstdc++ 12 hides std::expected from it; this supplies
// the part of std::expected that the record layer uses, with the same
// meaning, for that build alone. The program and its tests, built with g++,
// use the real one. Nothing here is used once the compiler provides it.

#include <expected>

#if !defined(__cpp_lib_expected)
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <variant>

namespace std {

template <class E> class unexpected {
public:
    // Turns away unexpected itself, so that copying or moving one uses the copy or move
    // constructor instead of building E from the whole wrapper.
    template <class G = E>
    requires(!is_same_v<remove_cvref_t<G>, unexpected>) &&
        is_constructible_v<E, G> constexpr explicit unexpected(G&& e)
        : error_(std::forward<G>(e)) {}
    constexpr const E& error() const& noexcept { return error_; }
    constexpr E& error() & noexcept { return error_; }
    constexpr E&& error() && noexcept { return std::move(error_); }

private:
    E error_;
};
// E cannot be deduced from the constructor's own parameter G; this guide takes it from the
// argument, so a QString gives unexpected<QString>.
template <class E> unexpected(E) -> unexpected<E>;

template <class T> struct isUnexpectedForFuzzBuild : false_type {};
template <class E> struct isUnexpectedForFuzzBuild<unexpected<E>> : true_type {};

template <class T, class E> class expected {
public:
    using value_type = T;
    using error_type = E;

    constexpr expected() requires is_default_constructible_v<T> : v_(in_place_index<0>) {}
    // Without the unexpected test, a T constructible from anything would take an error in as its
    // value, and has_value() would report success.
    template <class U = T>
    requires(!is_same_v<remove_cvref_t<U>, expected>) &&
        (!isUnexpectedForFuzzBuild<remove_cvref_t<U>>::value) &&
        is_constructible_v<T, U> constexpr expected(U&& v)
        : v_(in_place_index<0>, std::forward<U>(v)) {}
    template <class G>
    constexpr expected(const unexpected<G>& u) : v_(in_place_index<1>, u.error()) {}
    template <class G>
    constexpr expected(unexpected<G>&& u) : v_(in_place_index<1>, std::move(u).error()) {}

    constexpr bool has_value() const noexcept { return v_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr const T& operator*() const& { return *checked(); }
    constexpr T& operator*() & { return *checked(); }
    constexpr const T* operator->() const { return checked(); }
    constexpr T* operator->() { return checked(); }
    constexpr const T& value() const& { return *checked(); }
    constexpr T& value() & { return *checked(); }
    template <class U> constexpr T value_or(U&& other) const& {
        return has_value() ? get<0>(v_) : static_cast<T>(std::forward<U>(other));
    }
    constexpr const E& error() const& { return get<1>(v_); }
    constexpr E& error() & { return get<1>(v_); }

private:
    const T* checked() const {
        if (!has_value())
            abort();
        return &get<0>(v_);
    }
    T* checked() {
        if (!has_value())
            abort();
        return &get<0>(v_);
    }
    // T and E may be the same type, as in expected<QString, QString>, so the alternatives are
    // built and read by index; naming them by type would not compile there.
    variant<T, E> v_;
};

template <class E> class expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    constexpr expected() noexcept = default;
    template <class G>
    constexpr expected(const unexpected<G>& u) : v_(in_place_index<1>, u.error()) {}
    template <class G>
    constexpr expected(unexpected<G>&& u) : v_(in_place_index<1>, std::move(u).error()) {}

    constexpr bool has_value() const noexcept { return v_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr void operator*() const noexcept {}
    constexpr void value() const {
        if (!has_value())
            abort();
    }
    constexpr const E& error() const& { return get<1>(v_); }
    constexpr E& error() & { return get<1>(v_); }

private:
    // monostate comes first so that a default-constructed object means success, even for an E
    // without a default constructor.
    variant<monostate, E> v_;
};

} // namespace std
#endif
