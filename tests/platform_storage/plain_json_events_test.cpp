/*
 * Compares SendPlainJsonEvents with ParseJsonEvents by recording the handler calls of each as
 * lines of text. For plain texts both logs must be equal; for others the function must answer
 * NotPlain, and a handler that returns false must end the run with Stopped. Equal logs mean that a
 * caller gets the same data from either reader.
 */
#include "platform/storage/plain_json_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/json_parse.h"

namespace {

using platform::PlainJson;

// Each event as a line of text, from either reader.
class EventLog final : public platform::JsonEvents {
public:
    std::vector<std::string> lines;

    bool null() override { return Add("null"); }
    bool boolean(bool v) override { return Add(v ? "true" : "false"); }
    // The prefix keeps the three number callbacks apart. Without it a 12 sent as signed and a 12
    // sent as unsigned would look the same in the log.
    bool number_integer(number_integer_t v) override { return Add("integer " + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Add("unsigned " + std::to_string(v)); }
    // The value is printed with enough digits to tell different doubles apart. The source text
    // that comes with it is ignored, so a difference there goes unnoticed.
    bool number_float(number_float_t v, const string_t&) override { return Add("float " + nlohmann::json(v).dump()); }
    bool string(string_t& v) override { return Add("string " + v); }
    bool binary(binary_t&) override { return Add("binary"); }
    // The size argument is logged too. The library passes the largest size_t when it reads text,
    // since the count is not known yet, and the plain reader has to pass the same.
    bool start_object(size_t n) override { return Add("{ " + std::to_string(n)); }
    bool key(string_t& v) override { return Add("key " + v); }
    bool end_object() override { return Add("}"); }
    bool start_array(size_t n) override { return Add("[ " + std::to_string(n)); }
    bool end_array() override { return Add("]"); }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    // Returning true asks the reader to continue, so a log covers the whole text.
    bool Add(std::string line) {
        lines.push_back(std::move(line));
        return true;
    }
};

// The plain texts give the JSON library's own events, one for one.
TEST(PlainJsonEvents, GivesTheJsonLibrarysEventsForThePlainJsonTheProgramWrites) {
    // The large integers sit on the borders between number kinds: 18446744073709551615 still fits
    // the unsigned callback, while one more goes to the float callback, as does anything below
    // -9223372036854775808. A repeated key must be reported twice and not merged.
    for (const char* text :
         {R"({"levelsWon":12,"player":"Player One","entries":[{"name":"entry 0","score":0,"time":0.0}]})", "{}", "[]",
          " \t\r\n[ 1 , -2 , 3.5 , -0 , 0 , 1e3 , 2E-2 , -1.25e+2 ] \n", R"({"a":{"b":[[],[{}]],"c":null},"d":true,"e":false})",
          "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
          "123456789012345678901234567890", "0.1", "1e-300", R"("with ~ { } [ ] , : inside")", R"({"a":1,"a":2})"}) {
        EventLog plain, library;
        EXPECT_EQ(platform::SendPlainJsonEvents(text, plain), PlainJson::Done) << text;
        platform::ParseJsonEvents(text, library);
        EXPECT_EQ(plain.lines, library.lines) << text;
    }
}

// Anything else is left to the JSON library, which reads or refuses it as it always has.
TEST(PlainJsonEvents, LeavesEverythingElseToTheJsonLibrary) {
    // A mix of valid JSON outside the plain subset, such as escapes, UTF-8 and DEL, and of texts
    // that are not JSON at all. 1e400 follows the grammar but is too large for a double. The
    // function does not say which of these it met.
    for (const char* text : {"", " ", R"("esc\"aped")", R"("\u00e9")", "\"caf\xc3\xa9\"", "\"tab\there\"", "\"del\x7f\"", "\xef\xbb\xbf{}",
                             "01", "1.", ".5", "-", "+1", "1e", "1e+", "1e400", "-1e400", "[1,]", R"({"a":1,})", "{1:2}",
                             R"({"a" 1})", "[1 2]", "[", "{", "]", "nul", "truex", "[true false]", "{} {}", "1 2", "NaN",
                             "\"open", "[1]x"}) {
        // Only the result is checked here, so nothing is promised about events that were sent
        // before the text proved not to be plain.
        EventLog plain;
        EXPECT_EQ(platform::SendPlainJsonEvents(text, plain), PlainJson::NotPlain) << text;
    }
}

TEST(PlainJsonEvents, StopsWhereAHandlerSaysSo) {
    struct StopAtTheSecondValue final : platform::JsonEvents {
        int values = 0;
        // Counts first and compares after: the first value gives 1 < 2 and continues, the second
        // gives 2 < 2 and stops.
        bool Value() { return ++values < 2; }
        bool null() override { return Value(); }
        bool boolean(bool) override { return Value(); }
        bool number_integer(number_integer_t) override { return Value(); }
        bool number_unsigned(number_unsigned_t) override { return Value(); }
        bool number_float(number_float_t, const string_t&) override { return Value(); }
        bool string(string_t&) override { return Value(); }
        bool binary(binary_t&) override { return Value(); }
        // Brackets and keys do not count as values, so the opening bracket of the array leaves the
        // counter at 0.
        bool start_object(size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }
    } events;
    EXPECT_EQ(platform::SendPlainJsonEvents("[1,2,3]", events), PlainJson::Stopped);
    // A count of 3 would mean that the reader went on after being told to stop.
    EXPECT_EQ(events.values, 2);
}

}  // namespace
