// A table's axis, FROM..TO/STEP, against plain 128-bit arithmetic written
// here. The first byte says whether the axis must be whole (a period); the
// rest is the text. Where FROM, TO and STEP are plain decimals of at most 18
// digits, the axis must accept exactly the ranges that the 128-bit model
// accepts, with the same count, first, second and last values; whatever the
// text, a refusal says why and an accepted axis counts at least one value.
#include "cli/table_axis.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Int = __int128;

// A plain decimal of at most 18 digits: its digits as an integer and its
// count of decimals.
struct Scaled {
    Int units = 0;
    int scale = 0;
};

std::optional<Scaled> ReadScaled(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    text.remove_prefix(negative ? 1 : 0);
    Scaled value;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 18) {
                return std::nullopt;
            }
            value.units = value.units * 10 + (c - '0');
            value.scale += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    value.units = negative ? -value.units : value.units;
    return value;
}

Int Raise(Int units, int places)
{
    for (int i = 0; i < places; ++i) {
        units *= 10;
    }
    return units;
}

// The shortest plain text of units ÷ 10^scale.
std::string Text(Int units, int scale)
{
    const bool negative = units < 0;
    Int magnitude = negative ? -units : units;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    while (static_cast<int>(digits.size()) <= scale) {
        digits.insert(digits.begin(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(scale));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(scale));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    const std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    return (negative && text != "0" ? "-" : "") + text;
}

[[noreturn]] void Fail(const char *property, std::string_view text)
{
    std::fprintf(stderr, "property broken: %s\ntext: \"%.*s\"\n", property, static_cast<int>(text.size()), text.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool whole = (data[0] & 1U) != 0;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::string error;
    const std::optional<cli::Axis> axis = cli::Axis::Parse(text, "年利", whole, error);
    if (!axis) {
        if (error.empty()) {
            Fail("a refusal says why", text);
        }
    } else if (axis->Count().IsZero()) {
        Fail("an axis has a value", text);
    }

    // The 128-bit model, for a range whose three numbers it can hold.
    const std::size_t dots = text.find("..");
    const std::size_t slash = text.find('/', dots == std::string_view::npos ? 0 : dots);
    if (dots == std::string_view::npos || slash == std::string_view::npos) {
        return 0;
    }
    const std::optional<Scaled> from = ReadScaled(text.substr(0, dots));
    const std::string_view toText = text.substr(dots + 2, slash - dots - 2);
    const std::optional<Scaled> to = toText.starts_with('.') ? std::nullopt : ReadScaled(toText);
    const std::optional<Scaled> step = ReadScaled(text.substr(slash + 1));
    if (!from || !to || !step) {
        return 0;
    }
    const int scale = std::max({from->scale, to->scale, step->scale});
    const Int first = Raise(from->units, scale - from->scale);
    const Int last = Raise(to->units, scale - to->scale);
    const Int stride = Raise(step->units, scale - step->scale);
    const bool wholeOk = !whole || (from->units % Raise(1, from->scale) == 0 && to->units % Raise(1, to->scale) == 0 &&
                                    step->units % Raise(1, step->scale) == 0);
    const bool accepted = wholeOk && stride > 0 && last >= first && (last - first) % stride == 0;
    if (accepted != axis.has_value()) {
        Fail(accepted ? "a range the model accepts was refused" : "a range the model refuses was accepted", text);
    }
    if (!accepted) {
        return 0;
    }
    const Int count = (last - first) / stride + 1;
    if (axis->Count().Digits() != Text(count, 0)) {
        Fail("the count is the model's", text);
    }
    for (const Int i : {Int(0), Int(1), count - 1}) {
        if (i < count && i <= INT64_MAX &&
            axis->Text(static_cast<std::int64_t>(i)) != Text(first + i * stride, scale)) {
            Fail("a value is FROM + i × STEP exactly", text);
        }
    }
    return 0;
}
