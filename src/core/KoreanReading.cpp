#include "core/KoreanReading.h"

#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorvanto {

namespace {

// The character at `at` as ASCII writes it (halfWidth); malformed bytes are not characters.
struct Read {
    char32_t character;
    std::size_t length;
    bool valid;
};

Read readAt(std::string_view text, std::size_t at)
{
    const Utf8Step step = stepUtf8(text, at);
    return {halfWidth(step.character), step.length, step.valid};
}

bool isDigit(const Read& r)
{
    return r.valid && r.character >= U'0' && r.character <= U'9';
}

constexpr std::array<std::string_view, 10> kSinoDigits{"영", "일", "이", "삼", "사",
                                                       "오", "육", "칠", "팔", "구"};
constexpr std::array<std::string_view, 10> kSpokenDigits{"공", "일", "이", "삼", "사",
                                                         "오", "육", "칠", "팔", "구"};

// Counters and the numerals they take. The longest counter that opens the following word wins, so
// 개월 (months, Sino-Korean) is told from 개 (items, native).
enum class Numerals { Native, NativeHours, NativeOrdinal, SinoKorean, Months };
struct Counter {
    std::string_view word;
    Numerals numerals;
};
constexpr std::array<Counter, 26> kCounters{{
    {"시", Numerals::NativeHours}, {"시간", Numerals::Native},        {"명", Numerals::Native},
    {"개", Numerals::Native},      {"개월", Numerals::SinoKorean},    {"살", Numerals::Native},
    {"잔", Numerals::Native},      {"병", Numerals::Native},          {"장", Numerals::Native},
    {"마리", Numerals::Native},    {"번째", Numerals::NativeOrdinal}, {"권", Numerals::Native},
    {"벌", Numerals::Native},      {"켤레", Numerals::Native},        {"그릇", Numerals::Native},
    {"가지", Numerals::Native},    {"군데", Numerals::Native},        {"송이", Numerals::Native},
    {"사람", Numerals::Native},    {"곳", Numerals::Native},          {"달", Numerals::Native},
    {"봉지", Numerals::Native},    {"캔", Numerals::Native},          {"분", Numerals::SinoKorean},
    {"번", Numerals::SinoKorean},  {"월", Numerals::Months},
}};

// The native numeral of 1..99 as it stands before a counter: 한, 두, 세, 네, 스무.
std::string nativeNumeral(int n, bool ordinal)
{
    static constexpr std::array<std::string_view, 10> tens{"",   "열",   "스물", "서른", "마흔",
                                                           "쉰", "예순", "일흔", "여든", "아흔"};
    static constexpr std::array<std::string_view, 10> units{"",     "한",   "두",   "세",   "네",
                                                            "다섯", "여섯", "일곱", "여덟", "아홉"};
    if (ordinal && n == 1)
        return "첫";
    if (n == 20)
        return "스무";
    return std::string(tens[static_cast<std::size_t>(n / 10)]) +
           std::string(units[static_cast<std::size_t>(n % 10)]);
}

// The Sino-Korean reading of a whole number of at most 16 digits, given without leading zeros.
std::string sinoNumeral(std::string_view digits)
{
    if (digits.empty())
        return std::string(kSinoDigits[0]);
    static constexpr std::array<std::string_view, 4> places{"", "십", "백", "천"};
    static constexpr std::array<std::string_view, 4> groups{"", "만", "억", "조"};
    std::string out;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t fromRight = count - 1 - i;
        const int digit = digits[i] - '0';
        const std::size_t place = fromRight % 4;
        if (digit != 0) {
            // 1 is left unsaid before 십, 백 and 천, and before 만 when the group of 만 is 1 alone.
            const bool aloneBeforeMan =
                fromRight == 4 &&
                digits.substr(i >= 3 ? i - 3 : 0, std::min<std::size_t>(i, 3)).find_first_not_of('0') ==
                    std::string_view::npos;
            const bool silentOne = digit == 1 && (place != 0 || aloneBeforeMan);
            if (!silentOne)
                out += kSinoDigits[static_cast<std::size_t>(digit)];
            out += places[place];
        }
        if (place == 0 && fromRight > 0) {
            // A group of four is named when any of its digits is said.
            const std::size_t groupStart = i >= 3 ? i - 3 : 0;
            if (digits.substr(groupStart, i - groupStart + 1).find_first_not_of('0') !=
                std::string_view::npos)
                out += groups[fromRight / 4];
        }
    }
    return out;
}

std::string digitByDigit(std::string_view digits)
{
    std::string out;
    for (const char d : digits)
        out += kSpokenDigits[static_cast<std::size_t>(d - '0')];
    return out;
}

// A number as written: its whole part (commas between groups of three taken out) and the digits after
// a decimal point, and how many bytes of the text it covers.
struct WrittenNumber {
    std::string whole;
    std::string fraction;
    bool hasFraction = false;
    std::size_t length = 0;
};

WrittenNumber readNumber(std::string_view text, std::size_t at)
{
    WrittenNumber number;
    std::size_t pos = at;
    const auto digitAt = [&](std::size_t p) { return p < text.size() && isDigit(readAt(text, p)); };
    const auto takeDigits = [&](std::string& into) {
        while (digitAt(pos)) {
            const Read r = readAt(text, pos);
            into.push_back(static_cast<char>(r.character));
            pos += r.length;
        }
    };
    takeDigits(number.whole);
    // Thousands separators: a comma followed by exactly three digits.
    for (;;) {
        if (pos >= text.size() || readAt(text, pos).character != U',')
            break;
        const std::size_t comma = readAt(text, pos).length;
        std::size_t p = pos + comma;
        std::string group;
        while (group.size() < 4 && digitAt(p)) {
            const Read r = readAt(text, p);
            group.push_back(static_cast<char>(r.character));
            p += r.length;
        }
        if (group.size() != 3)
            break;
        number.whole += group;
        pos = p;
    }
    if (pos < text.size() && readAt(text, pos).character == U'.' && digitAt(pos + readAt(text, pos).length)) {
        pos += readAt(text, pos).length;
        number.hasFraction = true;
        takeDigits(number.fraction);
    }
    number.length = pos - at;
    return number;
}

// The counter that opens the text at `at`, after at most one space.
std::optional<Numerals> counterAt(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == ' ')
        ++at;
    const std::string_view rest = text.substr(std::min(at, text.size()));
    std::optional<Numerals> found;
    std::size_t longest = 0;
    for (const Counter& counter : kCounters) {
        if (rest.starts_with(counter.word) && counter.word.size() > longest) {
            longest = counter.word.size();
            found = counter.numerals;
        }
    }
    return found;
}

// The telephone numbers of public services, which a Korean reads digit by digit: the police, the
// fire brigade and ambulance, directory enquiries, the travel and the immigration hotlines.
constexpr std::array<std::string_view, 6> kServiceNumbers{"112", "119", "114", "1330", "1345", "120"};

// What may follow a service number: a particle, or 번 ("number").
constexpr std::u32string_view kAfterServiceNumber = U"에이은는을를로으과와도번";

// Whether a number is a phone number's, read digit by digit: a part of one written with hyphens
// (02-123-4567), or a service number alone or before a particle (119에, 1330번).
bool isPhoneNumber(std::string_view text, std::size_t at, const WrittenNumber& number)
{
    const std::size_t end = at + number.length;
    const bool hyphenAfter = end + 1 < text.size() && text[end] == '-' && isDigit(readAt(text, end + 1));
    const bool hyphenBefore = at >= 2 && text[at - 1] == '-' && text[at - 2] >= '0' && text[at - 2] <= '9';
    const Read next = end < text.size() ? readAt(text, end) : Read{U' ', 0, true};
    const bool service =
        !number.hasFraction && number.length == number.whole.size() &&
        std::find(kServiceNumbers.begin(), kServiceNumbers.end(), number.whole) != kServiceNumbers.end() &&
        (!next.valid || next.character < 0xAC00 || next.character > 0xD7A3 ||
         kAfterServiceNumber.find(next.character) != std::u32string_view::npos);
    return hyphenAfter || hyphenBefore || service;
}

std::string spokenNumber(const WrittenNumber& number, std::optional<Numerals> counter, bool phone)
{
    const std::string& whole = number.whole;
    if ((whole.size() > 1 && whole[0] == '0') || phone)
        return digitByDigit(whole) + (number.hasFraction ? "점" + digitByDigit(number.fraction) : "");
    if (whole.size() > 16)
        return digitByDigit(whole);
    // The months 6 and 10 drop a final: 유월, 시월.
    if (counter == Numerals::Months && !number.hasFraction && (whole == "6" || whole == "10"))
        return whole == "6" ? "유" : "시";
    if (!number.hasFraction && counter && *counter != Numerals::SinoKorean && *counter != Numerals::Months &&
        whole.size() <= 2) {
        const int n = whole.size() == 1 ? whole[0] - '0' : (whole[0] - '0') * 10 + (whole[1] - '0');
        const int top = *counter == Numerals::NativeHours ? 12 : 99;
        if (n >= 1 && n <= top)
            return nativeNumeral(n, *counter == Numerals::NativeOrdinal);
    }
    std::string out = sinoNumeral(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    if (number.hasFraction) {
        out += "점";
        for (const char d : number.fraction)
            out += kSinoDigits[static_cast<std::size_t>(d - '0')];
    }
    return out;
}

} // namespace

std::string spellOutSymbols(std::string_view korean)
{
    std::string out;
    out.reserve(korean.size());
    for (std::size_t at = 0; at < korean.size();) {
        const Read r = readAt(korean, at);
        if (isDigit(r)) {
            const WrittenNumber number = readNumber(korean, at);
            const std::optional<Numerals> counter = counterAt(korean, at + number.length);
            out += spokenNumber(number, counter, isPhoneNumber(korean, at, number));
            at += number.length;
        } else if (r.valid && r.character == U'%') {
            out += "퍼센트";
            at += r.length;
        } else {
            out.append(korean.substr(at, r.length));
            at += r.length;
        }
    }
    return out;
}

} // namespace sorvanto
