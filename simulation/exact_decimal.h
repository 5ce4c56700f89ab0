#pragma once

// Exact arithmetic on the decimals a user types and reads: a natural number
// of any size and a signed decimal over it. Header-only and standard C++
// only, so that every build of the core compiles it and the program links no
// further library for it. Sizes are those of typed texts (a few hundred
// digits at most in practice); the costs grow with the product of the
// operands' lengths.

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simulation::exact {

// A natural number: 32-bit limbs, least significant first, no leading zero
// limb (zero has none).
class Natural {
public:
    Natural() = default;
    Natural(std::uint64_t value) // NOLINT(google-explicit-constructor): a number is a number
    {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32U;
        }
    }

    // Decimal digits only ("0042"); nothing for an empty text or another
    // character.
    static std::optional<Natural> FromDigits(std::string_view digits)
    {
        if (digits.empty()) {
            return std::nullopt;
        }
        Natural value;
        // Nine digits at a time: 10^9 fits a limb.
        std::size_t first = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
        for (std::size_t at = 0; at < digits.size(); at += first, first = 9) {
            std::uint32_t chunk = 0;
            for (const char c : digits.substr(at, first)) {
                if (c < '0' || c > '9') {
                    return std::nullopt;
                }
                chunk = chunk * 10U + static_cast<std::uint32_t>(c - '0');
            }
            value.MultiplyAdd(at == 0 ? 1U : 1000000000U, chunk);
        }
        return value;
    }

    bool IsZero() const { return limbs_.empty(); }

    // Decimal digits, "0" for zero.
    std::string Digits() const
    {
        if (IsZero()) {
            return "0";
        }
        std::vector<std::uint32_t> chunks; // base 10^9, least significant first
        Natural rest = *this;
        while (!rest.IsZero()) {
            chunks.push_back(rest.DivideSmall(1000000000U));
        }
        std::string text = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(chunks[i]);
            text.append(9 - part.size(), '0').append(part);
        }
        return text;
    }

    // Digits with a comma between groups of three ("1,234").
    std::string GroupedDigits() const
    {
        const std::string digits = Digits();
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                grouped += ',';
            }
            grouped += digits[i];
        }
        return grouped;
    }

    // The value when it fits 64 bits.
    std::optional<std::uint64_t> ToUint64() const
    {
        if (limbs_.size() > 2) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            value = (value << 32U) | limbs_[i];
        }
        return value;
    }

    friend std::strong_ordering operator<=>(const Natural &a, const Natural &b)
    {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() <=> b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Natural &a, const Natural &b) { return a.limbs_ == b.limbs_; }

    friend Natural operator+(const Natural &a, const Natural &b)
    {
        Natural sum;
        const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
        sum.limbs_.resize(size + 1);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            carry += static_cast<std::uint64_t>(a.Limb(i)) + b.Limb(i);
            sum.limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32U;
        }
        sum.limbs_[size] = static_cast<std::uint32_t>(carry);
        sum.Trim();
        return sum;
    }

    // a - b for a >= b; the caller makes sure of that.
    friend Natural operator-(const Natural &a, const Natural &b)
    {
        Natural difference = a;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
            std::int64_t limb = static_cast<std::int64_t>(a.limbs_[i]) - b.Limb(i) - borrow;
            borrow = limb < 0 ? 1 : 0;
            limb += borrow != 0 ? (std::int64_t{1} << 32) : 0;
            difference.limbs_[i] = static_cast<std::uint32_t>(limb);
        }
        difference.Trim();
        return difference;
    }

    friend Natural operator*(const Natural &a, const Natural &b)
    {
        Natural product;
        if (a.IsZero() || b.IsZero()) {
            return product;
        }
        product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
                product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32U;
            }
            product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.Trim();
        return product;
    }

    // this × 2^bits.
    Natural Shifted(std::size_t bits) const
    {
        if (IsZero()) {
            return {};
        }
        Natural shifted;
        const std::size_t whole = bits / 32;
        const unsigned part = bits % 32;
        shifted.limbs_.assign(whole, 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            shifted.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
            carry = part == 0 ? 0 : limb >> (32 - part);
        }
        shifted.limbs_.push_back(carry);
        shifted.Trim();
        return shifted;
    }

    // this × 10^count.
    Natural TimesPowerOfTen(std::size_t count) const
    {
        Natural value = *this;
        for (; count >= 9; count -= 9) {
            value.MultiplyAdd(1000000000U, 0);
        }
        std::uint32_t rest = 1;
        for (; count > 0; --count) {
            rest *= 10U;
        }
        value.MultiplyAdd(rest, 0);
        return value;
    }

    // Quotient and remainder of a ÷ b, b not zero (long division on limbs).
    friend std::pair<Natural, Natural> Divide(const Natural &a, const Natural &b)
    {
        if (a < b) {
            return {Natural(), a};
        }
        if (b.limbs_.size() == 1) {
            Natural quotient = a;
            const std::uint32_t remainder = quotient.DivideSmall(b.limbs_[0]);
            return {quotient, Natural(remainder)};
        }
        // Normalised so that the divisor's top limb has its top bit set; then
        // each estimated quotient limb is at most two too large.
        const auto shift = static_cast<unsigned>(CountLeadingZeros(b.limbs_.back()));
        const Natural divisor = b.Shifted(shift);
        Natural rest = a.Shifted(shift);
        const std::size_t n = divisor.limbs_.size();
        const std::size_t m = rest.limbs_.size() - n;
        rest.limbs_.push_back(0);
        Natural quotient;
        quotient.limbs_.assign(m + 1, 0);
        const std::uint64_t top = divisor.limbs_[n - 1];
        const std::uint64_t next = divisor.limbs_[n - 2];
        constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
        for (std::size_t j = m + 1; j-- > 0;) {
            const std::uint64_t numerator =
                (static_cast<std::uint64_t>(rest.limbs_[j + n]) << 32U) | rest.limbs_[j + n - 1];
            std::uint64_t estimate = numerator / top;
            std::uint64_t remainder = numerator % top;
            while (estimate >= kBase || estimate * next > ((remainder << 32U) | rest.limbs_[j + n - 2])) {
                --estimate;
                remainder += top;
                if (remainder >= kBase) {
                    break;
                }
            }
            // rest[j .. j+n] -= estimate × divisor
            std::int64_t borrow = 0;
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < n; ++i) {
                carry += estimate * divisor.limbs_[i];
                const std::int64_t limb = static_cast<std::int64_t>(rest.limbs_[i + j]) -
                                          static_cast<std::int64_t>(carry & 0xFFFFFFFFU) - borrow;
                carry >>= 32U;
                rest.limbs_[i + j] = static_cast<std::uint32_t>(limb);
                borrow = limb < 0 ? 1 : 0;
            }
            const std::int64_t last =
                static_cast<std::int64_t>(rest.limbs_[j + n]) - static_cast<std::int64_t>(carry) - borrow;
            rest.limbs_[j + n] = static_cast<std::uint32_t>(last);
            if (last < 0) {
                // One too many: add the divisor back.
                --estimate;
                std::uint64_t sum = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    sum += static_cast<std::uint64_t>(rest.limbs_[i + j]) + divisor.limbs_[i];
                    rest.limbs_[i + j] = static_cast<std::uint32_t>(sum);
                    sum >>= 32U;
                }
                rest.limbs_[j + n] = static_cast<std::uint32_t>(rest.limbs_[j + n] + sum);
            }
            quotient.limbs_[j] = static_cast<std::uint32_t>(estimate);
        }
        quotient.Trim();
        rest.Trim();
        return {quotient, rest.ShiftedDown(shift)};
    }

private:
    std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }

    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    // this = this × factor + add.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t add)
    {
        std::uint64_t carry = add;
        for (std::uint32_t &limb : limbs_) {
            carry += static_cast<std::uint64_t>(limb) * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32U;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // this = this ÷ divisor; returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32U) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // this ÷ 2^bits, bits below 32, for a value with those bits clear.
    Natural ShiftedDown(unsigned bits) const
    {
        if (bits == 0) {
            return *this;
        }
        Natural shifted = *this;
        for (std::size_t i = 0; i < shifted.limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < shifted.limbs_.size() ? shifted.limbs_[i + 1] : 0;
            shifted.limbs_[i] = (shifted.limbs_[i] >> bits) | (high << (32 - bits));
        }
        shifted.Trim();
        return shifted;
    }

    static int CountLeadingZeros(std::uint32_t limb)
    {
        int count = 0;
        for (std::uint32_t bit = 0x80000000U; bit != 0 && (limb & bit) == 0; bit >>= 1U) {
            ++count;
        }
        return count;
    }

    std::vector<std::uint32_t> limbs_;
};

// A decimal held exactly: ±units ÷ 10^scale. Zero is never negative.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t value) // NOLINT(google-explicit-constructor): a whole number is a decimal
        : negative_(value < 0),
          units_(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value))
    {
    }
    Decimal(bool negative, Natural units, std::size_t scale)
        : negative_(negative && !units.IsZero()), units_(std::move(units)), scale_(scale)
    {
    }

    // Plain ASCII decimal text: an optional "-", digits, and at most one
    // "." with digits on at least one side ("2.375", "-5", ".5", "7.").
    // Nothing else, not even a blank; nothing for any other text.
    static std::optional<Decimal> Parse(std::string_view text)
    {
        const bool negative = text.starts_with('-');
        if (negative) {
            text.remove_prefix(1);
        }
        const std::size_t point = text.find('.');
        const std::string_view whole = text.substr(0, point);
        const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
        if (whole.empty() && fraction.empty()) {
            return std::nullopt;
        }
        std::string digits;
        digits.reserve(whole.size() + fraction.size());
        digits.append(whole).append(fraction);
        const std::optional<Natural> units = Natural::FromDigits(digits);
        if (!units) {
            return std::nullopt; // a second ".", a sign inside, a blank, a letter
        }
        return Decimal(negative, *units, fraction.size());
    }

    // The double's exact value (every finite double is a finite decimal);
    // nothing for an infinity or NaN.
    static std::optional<Decimal> Exact(double value)
    {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        int exponent = 0;
        // value = mantissa × 2^(exponent - 53) with a whole 53-bit mantissa.
        const double fraction = std::frexp(std::fabs(value), &exponent);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int power = exponent - 53;
        if (power >= 0) {
            return Decimal(value < 0, Natural(mantissa).Shifted(static_cast<std::size_t>(power)), 0);
        }
        // m ÷ 2^k = m × 5^k ÷ 10^k
        const auto k = static_cast<std::size_t>(-power);
        Natural fives(1);
        for (std::size_t i = 0; i < k; ++i) {
            fives = fives * Natural(5);
        }
        return Decimal(value < 0, Natural(mantissa) * fives, k);
    }

    bool IsNegative() const { return negative_; }
    bool IsZero() const { return units_.IsZero(); }

    // The shortest plain text: "215.6", "-3", "0.05", no trailing zero.
    std::string Text() const
    {
        std::string digits = units_.Digits();
        std::size_t scale = scale_;
        while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            --scale;
        }
        if (digits == "0") {
            return "0";
        }
        if (digits.size() <= scale) {
            digits.insert(0, scale + 1 - digits.size(), '0');
        }
        std::string text = negative_ ? "-" : "";
        text.append(digits, 0, digits.size() - scale);
        if (scale > 0) {
            text.append(".").append(digits, digits.size() - scale, scale);
        }
        return text;
    }

    friend Decimal operator+(const Decimal &a, const Decimal &b)
    {
        const std::size_t scale = std::max(a.scale_, b.scale_);
        const Natural x = a.units_.TimesPowerOfTen(scale - a.scale_);
        const Natural y = b.units_.TimesPowerOfTen(scale - b.scale_);
        if (a.negative_ == b.negative_) {
            return {a.negative_, x + y, scale};
        }
        return x >= y ? Decimal(a.negative_, x - y, scale) : Decimal(b.negative_, y - x, scale);
    }
    friend Decimal operator-(const Decimal &a, const Decimal &b) { return a + b.Negated(); }
    friend Decimal operator*(const Decimal &a, const Decimal &b)
    {
        return {a.negative_ != b.negative_, a.units_ * b.units_, a.scale_ + b.scale_};
    }

    Decimal Negated() const { return {!negative_, units_, scale_}; }

    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        if (a.negative_ != b.negative_) {
            return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        const std::size_t scale = std::max(a.scale_, b.scale_);
        const Natural x = a.units_.TimesPowerOfTen(scale - a.scale_);
        const Natural y = b.units_.TimesPowerOfTen(scale - b.scale_);
        // Below zero the larger magnitude is the smaller number.
        return a.negative_ ? y <=> x : x <=> y;
    }
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == std::strong_ordering::equal; }

    // floor(a ÷ b) for a ≥ 0 and b > 0.
    friend Natural FloorQuotient(const Decimal &a, const Decimal &b)
    {
        // (A ÷ 10^sa) ÷ (B ÷ 10^sb) = (A × 10^sb) ÷ (B × 10^sa)
        return Divide(a.units_.TimesPowerOfTen(b.scale_), b.units_.TimesPowerOfTen(a.scale_)).first;
    }

    // a ÷ b rounded half up (away from zero on a tie) to `places` decimals,
    // for a ≥ 0 and b > 0.
    friend Decimal RoundedQuotient(const Decimal &a, const Decimal &b, std::size_t places)
    {
        // floor((2 × a × 10^places + b) ÷ (2 × b))
        const Natural numerator = a.units_.TimesPowerOfTen(b.scale_ + places) * Natural(2);
        const Natural denominator = b.units_.TimesPowerOfTen(a.scale_) * Natural(2);
        const Natural half = b.units_.TimesPowerOfTen(a.scale_);
        return {false, Divide(numerator + half, denominator).first, places};
    }

    // The text with exactly `places` decimals ("35.0"); the value must have
    // no more than that many.
    std::string Fixed(std::size_t places) const
    {
        std::string text = Text();
        std::size_t point = text.find('.');
        if (places == 0) {
            return text;
        }
        if (point == std::string::npos) {
            point = text.size();
            text += '.';
        }
        text.append(places - (text.size() - point - 1), '0');
        return text;
    }

private:
    bool negative_ = false;
    Natural units_;
    std::size_t scale_ = 0;
};

} // namespace simulation::exact
