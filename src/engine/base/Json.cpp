/*
 * Turns JSON text into a tree and gives typed, checked access to it. Text passes through
 * ParseValue, whose builder refuses deep nesting, into a Document. An In walks the tree and
 * remembers its parent, so that a failure names the path to the value; an Out fills a tree in, and
 * the codecs at the end join both to plain C++ types. A strict In refuses the conversions between
 * texts, numbers and nulls that a lenient one allows. When a text does not parse as a whole,
 * scanners split it by syntax alone, and the parts that parse by themselves are kept.
 */
#include "engine/base/Json.h"

#include "engine/base/JsonTree.h"
#include "engine/base/Lists.h"
#include "engine/base/SipHash.h"

#include <charconv>
#include <cstring>

namespace varnock::json {

namespace {

// Copying, comparing and writing a tree all recurse, so depth is refused at the door.
constexpr int DeepestNesting = 64;

// Builds the tree as it is read, refusing a value inside more than `deepest` lists and objects. A parser that asks at
// every value whether to keep it looks through an object's whole parent each time the object ends, which makes a list
// of objects cost the square of its length; this one asks nothing.
class NestingLimit : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The `true` lets the base class throw on a syntax error, which ParseValue turns into an
    // Error.
    NestingLimit(Json& root, int deepest) : json_sax_dom_parser(root, true), deepest(deepest) {}

    bool null() { return Within() && json_sax_dom_parser::null(); }
    bool boolean(bool value) { return Within() && json_sax_dom_parser::boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Within() && json_sax_dom_parser::number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return Within() && json_sax_dom_parser::number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const std::string& text)
    {
        return Within() && json_sax_dom_parser::number_float(value, text);
    }
    bool string(std::string& value) { return Within() && json_sax_dom_parser::string(value); }
    bool binary(Json::binary_t& value) { return Within() && json_sax_dom_parser::binary(value); }
    bool key(std::string& value) { return Within() && json_sax_dom_parser::key(value); }
    bool start_object(std::size_t size) { return Within(1) && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Within(1) && json_sax_dom_parser::start_array(size); }
    // Each start that passed Within(1) has one end, so depth returns to what it was before the
    // list or object opened.
    bool end_object() { return --depth, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth, json_sax_dom_parser::end_array(); }

private:
    // At the depth of the lists and objects around it; one that opens counts from the next value on.
    bool Within(int opened = 0)
    {
        // The check comes before the new level is counted. With `deepest` 0 a bare text passes,
        // and so does an empty list, but in [1] the list raises depth to 1 and the number inside
        // it is refused.
        Require(depth <= deepest, "nested too deep");
        depth += opened;
        return true;
    }

    int deepest;
    // How many lists and objects are open around the value being read.
    int depth = 0;
};

// A text that holds one JSON value, nested at most `deepest` levels.
Json ParseValue(std::string_view text, int deepest)
{
    Json root;
    NestingLimit builder(root, deepest);
    try {
        // The two last arguments make the parser refuse anything after the value, and skip
        // comments.
        Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, true);
        return root;
    } catch (const Json::exception& error) {
        // The library starts its messages with a bracketed identifier and a space; the text after
        // the first space is kept. With no space, npos + 1 wraps to 0 and the whole message stays.
        const std::string_view message = error.what();
        throw Error(std::string(message.substr(message.find(' ') + 1)));
    }
}

}  // namespace

// The salt is mixed into the run's key, so hashes of one name can be compared only when they were
// made with the same salt.
std::uint64_t NameHash(std::string_view name, std::uint64_t salt)
{
    const SipHash::Key& key = SipHash::RunKey();
    return SipHash(key.first ^ salt, key.second).Of(name);
}

std::uint64_t NewSalt()
{
    // The lowest bit is always set, so a salt is never 0, which would leave the run's key
    // unchanged in NameHash.
    return SipHash::SystemRandom() | 1;
}

void Require(bool condition, std::string_view complaint)
{
    if (!condition)
        throw Error(std::string(complaint));
}

std::string ShownName(std::string_view name)
{
    constexpr std::size_t LongestShown = 64;
    std::string shown;
    std::size_t end = std::min(name.size(), LongestShown);
    // Cut between two characters of UTF-8, not inside one.
    while (end < name.size() && end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    for (const char letter : name.substr(0, end)) {
        if (static_cast<unsigned char>(letter) < 0x20 || letter == 0x7F)
            shown += fmt::format("\\u{:04x}", static_cast<unsigned char>(letter));
        else
            shown += letter;
    }
    return end < name.size() ? fmt::format("{}... ({} bytes)", shown, name.size()) : shown;
}

void RequireSize(std::string_view text, std::size_t largest)
{
    if (text.size() > largest)
        throw Error(fmt::format("the text is {} bytes long, more than the {} allowed", text.size(), largest));
}

bool In::IsNull() const
{
    return node->is_null();
}

bool In::IsNumber() const
{
    return node->is_number();
}

bool In::IsString() const
{
    return node->is_string();
}

bool In::IsArray() const
{
    return node->is_array();
}

bool In::IsObject() const
{
    return node->is_object();
}

bool In::Bool() const
{
    if (node->is_boolean())
        return node->get<bool>();
    // A lenient reader takes a number other than 0 as true. Real also applies the range set for
    // this value, so a number outside it fails here.
    if (!IsStrict() && IsNumber())
        return Real() != 0;
    if (!IsStrict() && IsString() && (EqualsIgnoringCase(String(), "true") || EqualsIgnoringCase(String(), "false")))
        return EqualsIgnoringCase(String(), "true");
    Fail("expected true or false");
}

// Takes whole numbers only, within both the caller's bounds and the range set for the value. A
// real without a fraction counts even for a strict reader: 3.0 gives 3, while 3.5 is refused. A
// lenient reader also parses a text.
std::int64_t In::Integer(std::int64_t least, std::int64_t most) const
{
    // Below 2^53, about 9.007e15, a double holds every whole number exactly; beyond it neighbours
    // merge, and the cast could give a number that the text did not hold.
    constexpr double LargestExactReal = 9e15;
    std::optional<std::int64_t> value;
    // Unsigned is asked first because the library counts an unsigned number as an integer too. One
    // above INT64_MAX leaves `value` empty rather than wrapping to a negative number.
    if (node->is_number_unsigned())
        value = node->get<std::uint64_t>() <= INT64_MAX ? std::optional(node->get<std::int64_t>()) : std::nullopt;
    else if (node->is_number_integer())
        value = node->get<std::int64_t>();
    else if (IsNumber() && Real() == std::trunc(Real()) && std::abs(Real()) < LargestExactReal)
        value = static_cast<std::int64_t>(Real());
    else if (IsString() && !IsStrict())
        value = ParseInt64(String());

    if (!value || *value < least || *value > most)
        Fail(value ? fmt::format("{} is out of range", *value) : "expected a whole number");
    RequireInRange(static_cast<double>(*value));
    return *value;
}

double In::Real() const
{
    // A number is taken in either mode, a text only by a lenient reader, and both must pass the
    // same range.
    if (IsNumber())
        return RequireInRange(node->get<double>());
    if (const auto value = IsString() && !IsStrict() ? ParseDouble(String()) : std::nullopt)
        return RequireInRange(*value);
    Fail("expected a number");
}

double In::RequireInRange(double value) const
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // With both ends infinite no range was set, and Holds is not asked. One finite end is enough
    // to make the check.
    if ((numbers.least != -Infinity || numbers.most != Infinity) && !numbers.Holds(value))
        Fail(fmt::format("{} is outside {} to {}", value, numbers.least, numbers.most));
    return value;
}

// For a lenient reader null is the empty text, and a number or a boolean is its JSON form, so 12
// gives "12" and true gives "true". A list or an object fails in either mode.
std::string In::String() const
{
    if (IsString())
        return node->get<std::string>();
    if (IsStrict() || node->is_structured())
        Fail("expected a text");
    return IsNull() ? "" : node->dump();
}

std::size_t In::Size() const
{
    // A lenient reader takes null as an empty list; the library gives null a size of 0.
    if (!IsArray() && (IsStrict() || !IsNull()))
        Fail("expected a list");
    return node->size();
}

In In::At(std::size_t at) const
{
    // Size also refuses what is not a list, and on null it gives 0, so that no index passes.
    // Asking for index 2 of two elements complains that at least 3 were expected.
    if (at >= Size())
        Fail(fmt::format("expected at least {} elements", at + 1));
    In element((*node)[at], mode, ranges);
    // An element obeys the range of its list, so a range set for a list member holds for each
    // number in it.
    element.numbers = numbers;
    // The element points back at this In to build its path, so this In must outlive it and stay
    // where it is.
    element.parent = this;
    element.index = at;
    return element;
}

std::vector<std::string> In::Names() const
{
    // As with lists, null stands for an empty object to a lenient reader only.
    if (!IsObject() && (IsStrict() || !IsNull()))
        Fail("expected an object");
    std::vector<std::string> names;
    for (auto member = node->begin(); member != node->end(); ++member)
        names.push_back(member.key());
    return names;
}

// Finds a member, or nothing when it is missing or when this is no object at all; a wrong kind is
// not a failure here, even for a strict reader. An exact name wins over one that differs only in
// case, which a strict reader does not accept.
std::optional<In> In::Find(std::string_view wanted) const
{
    if (!IsObject())
        return std::nullopt;
    const auto& members = node->get_ref<const Json::object_t&>();
    const auto exact = members.find(wanted);
    const auto* found = exact != members.end() ? &*exact : nullptr;
    if (!found && !IsStrict())
        found = FindIf(members, [&](const auto& member) { return EqualsIgnoringCase(member.first, wanted); });
    if (!found)
        return std::nullopt;
    In member(found->second, mode, ranges);
    // The range is looked up by the name as the text spells it, ignoring case. A member with no
    // range of its own inherits the one around it.
    const auto* own =
        FindIf(ranges.byMember, [&](const MemberRange& each) { return EqualsIgnoringCase(each.name, found->first); });
    member.numbers = own ? own->numbers : numbers;
    member.parent = this;
    // Points at the key inside the tree, so the member's path is usable only while that key stays
    // there.
    member.name = &found->first;
    return member;
}

// Built from the root down by recursion: element 2 of the member "items", and "name" within it,
// give "items[2].name". The root itself has an empty path, so a first member gets no leading dot.
std::string In::Path() const
{
    if (!parent)
        return "";
    const std::string above = parent->Path();
    return name ? above + (above.empty() ? "" : ".") + ShownName(*name) : fmt::format("{}[{}]", above, index);
}

// Throws in every case, which its callers rely on: several have no return after it. At the root
// the complaint stands alone, without a path.
void In::Fail(std::string_view complaint) const
{
    throw Error(parent ? fmt::format("{}: {}", Path(), complaint) : std::string(complaint));
}

void Out::Bool(bool value) const
{
    *node = value;
}

void Out::Integer(std::int64_t value) const
{
    *node = value;
}

void Out::Real(double value) const
{
    // JSON has no infinity, and a null in its place would make the whole record unreadable.
    *node = std::isfinite(value) ? value : 0.0;
}

void Out::Real(float value) const
{
    // By way of its shortest text, so that 0.1f is written as 0.1.
    Real(ParseDouble(fmt::to_string(value)).value_or(0));
}

void Out::String(std::string_view value) const
{
    *node = value;
}

void Out::Array() const
{
    *node = Json::array();
}

Out Out::Append() const
{
    // A null node becomes a list with its first element. The Out returned refers into that list,
    // and growth can move the elements, so finish writing one before appending the next.
    return Out(node->emplace_back());
}

void Out::Object() const
{
    *node = Json::object();
}

Out Out::Member(std::string_view name) const
{
    // Makes the member when it is missing, and turns a null node into an object. An existing name
    // gives the existing member, which a new value then replaces.
    return Out((*node)[std::string(name)]);
}

std::optional<In> Fields::Take(std::string_view name)
{
    // A name is noted even when the member is missing, since an optional member is still a known
    // one. A lenient reader never needs the list.
    if (in->IsStrict())
        known.push_back(name);
    return in->Find(name);
}

// Call it after the last Take: a member not yet asked for counts as unknown. Names are compared
// exactly, as a strict Find does.
void Fields::RejectUnknown() const
{
    if (!in || !in->IsStrict())
        return;
    for (const std::string& name : in->Names())
        if (!Contains(known, name))
            in->Fail(fmt::format("\"{}\" is not one of its members", name));
}

Document::Document() : tree(std::make_shared<Json>()) {}

Document::Document(Json tree) : tree(std::make_shared<Json>(std::move(tree))) {}

Document Document::Parse(std::string_view text)
{
    return Document(ParseValue(text, DeepestNesting));
}

std::string Document::Text(int indent) const
{
    // Bytes that are not valid UTF-8 become the replacement character; the library's default would
    // throw and lose the whole text.
    return tree->dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Color> ParseColor(std::string_view text)
{
    // The sizes count the '#': six digits for a colour, or eight with alpha last.
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::uint32_t bits = 0;
    // Parsing must reach the end of the text, so "#12G456", where it stops at the G, is refused.
    // Eight hexadecimal digits just fill the 32 bits.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size())
        return std::nullopt;
    // For "#FFB02080" the shift leaves FFB020 as the colour, and the low byte 80 gives an alpha of
    // 128 / 255, about 0.5.
    return text.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8, (bits & 0xFF) / 255.f);
}

// Recovers the complete members of an object whose text may be cut short. From {"a":1,"b":5 only
// "a" is kept, because no comma or brace shows that the 5 is finished. Nothing is returned when
// the text does not start an object or no member survives.
std::optional<Document> ParseWholeMembers(std::string_view text)
{
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string_view::npos || text[open] != '{')
        return std::nullopt;

    // The pieces between the object's own commas; brackets and strings inside a member are passed over.
    std::vector<std::string_view> pieces;
    std::size_t start = open + 1;
    int depth = 0;
    bool isInString = false;
    for (std::size_t at = start; at < text.size(); ++at) {
        const char letter = text[at];
        if (isInString) {
            // Steps over the character after a backslash, so that an escaped quote does not end
            // the string.
            at += letter == '\\';
            isInString = letter != '"';
        } else if (letter == '"') {
            isInString = true;
        } else if (letter == '{' || letter == '[') {
            ++depth;
        } else if ((letter == '}' || letter == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && (letter == ',' || letter == '}')) {
            // What follows the last of them is left out when the text is cut short: "5" may be the start of "50".
            pieces.push_back(text.substr(start, at - start));
            if (letter == '}')
                break;
            start = at + 1;
        }
    }

    std::string whole;
    for (const std::string_view piece : pieces) {
        try {
            const Document member = Document::Parse(fmt::format("{{{}}}", piece));
            // A blank piece, as in an empty object, parses to no members and must not add a comma
            // to the result.
            if (member.Root().Names().size() == 1)
                whole += fmt::format("{}{}", whole.empty() ? "{" : ",", piece);
        } catch (const Error&) {
            continue;
        }
    }
    return whole.empty() ? std::nullopt : std::optional(Document::Parse(whole + "}"));
}

namespace {

// Blanks and comments, which the whole parse takes too.
std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    // Returns the first position that is neither blank nor in a comment, or the text's size. At a
    // block comment that never closes it stops on the slash, so callers see a character they do
    // not expect and refuse the text.
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n') {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            at = std::min(text.find('\n', at), text.size());
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t close = text.find("*/", at + 2);
            if (close == std::string_view::npos)
                return at;
            at = close + 2;
        } else {
            break;
        }
    }
    return at;
}

// Where the value that starts at `at` ends, by its syntax alone; npos when the text ends before it does.
std::size_t SkipValue(std::string_view text, std::size_t at)
{
    // A list, object or string ends just after its closing mark; a number or word ends before a
    // comma, blank, comment or closing bracket. In "12, 3" the value from 0 ends at 2. A result
    // equal to the start means that there is no value, which callers must check. Brackets are only
    // counted, not matched by kind: the later parse of the piece does that.
    int depth = 0;
    bool isInString = false;
    for (; at < text.size(); ++at) {
        const char letter = text[at];
        if (isInString) {
            at += letter == '\\';
            isInString = letter != '"';
            if (!isInString && depth == 0)
                return at + 1;
        } else if (letter == '"') {
            isInString = true;
        } else if (const std::size_t after = letter == '/' ? SkipBlanks(text, at) : at; after != at) {
            // A comment, in which brackets and quotes count for nothing.
            if (depth == 0)
                return at;
            // The loop adds one again, so this goes on at the first character after the comment.
            at = after - 1;
        } else if (letter == '{' || letter == '[') {
            ++depth;
        } else if (letter == '}' || letter == ']') {
            if (depth == 0)
                return at;
            if (--depth == 0)
                return at + 1;
        } else if (depth == 0 && (letter == ',' || SkipBlanks(text, at) != at)) {
            return at;
        }
    }
    // A number or word may run to the end of the text; an open bracket or string may not.
    return depth == 0 && !isInString ? at : std::string_view::npos;
}

std::optional<Json> ParseMembers(std::string_view text, int deepest, int levels, const std::string& path,
                                 std::vector<std::string>& refused, bool isStored);

// The list that `text` holds, element by element, for a stored text: one that cannot be parsed is null in its place,
// so that the elements of lists that go in pairs, such as keys and their values, stay paired. Nothing when its shape
// is not that of a list.
std::optional<Json> ParseElements(std::string_view text, int deepest, int levels, const std::string& path,
                                  std::vector<std::string>& refused)
{
    // `deepest` is the nesting still allowed, counting this list, so elements get one less and the
    // limit is the same as for a whole parse. `levels` counts how many more layers are read piece
    // by piece.
    Json list = Json::array();
    std::size_t at = SkipBlanks(text, 0);
    if (at == text.size() || text[at] != '[')
        return std::nullopt;
    at = SkipBlanks(text, at + 1);
    while (at < text.size() && text[at] != ']') {
        if (!list.empty()) {
            // Each element after the first needs a comma before it, and a text that ends after the
            // comma has no list shape.
            if (text[at] != ',' || (at = SkipBlanks(text, at + 1)) == text.size())
                return std::nullopt;
            if (text[at] == ']') {
                refused.push_back(fmt::format("{}: a comma ends the list", path));
                break;
            }
        }
        const std::size_t end = SkipValue(text, at);
        if (end == std::string_view::npos || end == at)
            return std::nullopt;
        const std::string_view element = text.substr(at, end - at);
        at = SkipBlanks(text, end);
        const std::string where = fmt::format("{}[{}]", path, list.size());
        std::optional<Json> value;
        if (element.front() == '{' && deepest > 1 && levels > 1) {
            // When the element proves to have no object shape, the complaints collected inside it
            // are dropped. ParseValue then tries it whole and gives one complaint for all of it.
            const std::size_t before = refused.size();
            if (!(value = ParseMembers(element, deepest - 1, levels - 1, where, refused, true)))
                refused.resize(before);
        }
        try {
            list.push_back(value ? std::move(*value) : ParseValue(element, deepest - 1));
        } catch (const Error& error) {
            refused.push_back(fmt::format("{}: {}", where, error.what()));
            list.push_back(nullptr);
        }
    }
    // The text ended before a closing bracket. Callers pass only the list's own span, so what may
    // follow the bracket is not looked at here.
    if (at == text.size())
        return std::nullopt;
    return list;
}

// The object that `text` holds, member by member, and those of its members that are objects too, down to `levels`
// objects deep; nothing when its shape is not that of an object. A stored text's lists are read element by element
// too, and a comma that ends an object or a list is let pass.
std::optional<Json> ParseMembers(std::string_view text, int deepest, int levels, const std::string& path,
                                 std::vector<std::string>& refused, bool isStored)
{
    // One bad value costs only its member: {"a": 1, "b": x, "c": 3} gives "a" and "c", with a
    // complaint about "b". A fault in the shape itself, such as a missing colon, refuses the whole
    // object.
    Json object = Json::object();
    std::size_t at = SkipBlanks(text, 0);
    if (at == text.size() || text[at] != '{')
        return std::nullopt;
    at = SkipBlanks(text, at + 1);
    bool isFirst = true;
    while (at < text.size() && text[at] != '}') {
        if (!isFirst && (text[at] != ',' || (at = SkipBlanks(text, at + 1)) == text.size()))
            return std::nullopt;
        // Only a stored text may end with a comma. Otherwise the brace fails the test for a name
        // below, and the object has no valid shape.
        if (!isFirst && isStored && text[at] == '}') {
            refused.push_back(fmt::format("{}: a comma ends the object", path.empty() ? "the text" : path));
            break;
        }
        isFirst = false;
        const std::size_t nameEnd = text[at] == '"' ? SkipValue(text, at) : std::string_view::npos;
        const std::size_t colon = nameEnd == std::string_view::npos ? nameEnd : SkipBlanks(text, nameEnd);
        // npos is larger than any size, so this one test covers a missing name, a string that
        // never ends and a text that ends before the colon.
        if (colon >= text.size() || text[colon] != ':')
            return std::nullopt;
        const std::size_t valueStart = SkipBlanks(text, colon + 1);
        const std::size_t valueEnd = SkipValue(text, valueStart);
        if (valueEnd == std::string_view::npos || valueEnd == valueStart)
            return std::nullopt;

        const std::string_view nameText = text.substr(at, nameEnd - at);
        const std::string_view valueText = text.substr(valueStart, valueEnd - valueStart);
        at = SkipBlanks(text, valueEnd);
        std::string name;
        try {
            // The scanner found only where the name ends; parsing decodes its escapes and refuses
            // bad ones. The member is then dropped, and the complaint shows the raw text, as there
            // is no decoded name.
            name = ParseValue(nameText, 0).get<std::string>();
        } catch (const Error& error) {
            refused.push_back(
                fmt::format("{}{}{}: {}", path, path.empty() ? "" : ".", ShownName(nameText), error.what()));
            continue;
        }
        // An object is read member by member at once, so that each value is parsed once more at most.
        const std::string where = path + (path.empty() ? "" : ".") + ShownName(name);
        std::optional<Json> value;
        if (valueText.front() == '{' && deepest > 1 && levels > 1) {
            // As in ParseElements, complaints from a failed attempt are withdrawn before the value
            // is parsed whole.
            const std::size_t before = refused.size();
            if (!(value = ParseMembers(valueText, deepest - 1, levels - 1, where, refused, isStored)))
                refused.resize(before);
        } else if (isStored && valueText.front() == '[' && deepest > 1 && levels > 1) {
            const std::size_t before = refused.size();
            if (!(value = ParseElements(valueText, deepest - 1, levels - 1, where, refused)))
                refused.resize(before);
        }
        try {
            // The right side is evaluated first, so a value that is refused leaves no empty member
            // behind. Of two members with one name, the later good one wins.
            object[name] = value ? std::move(*value) : ParseValue(valueText, deepest - 1);
        } catch (const Error& error) {
            refused.push_back(fmt::format("{}: {}", where, error.what()));
        }
    }
    // The closing brace must be there, with nothing but blanks and comments after it.
    if (at == text.size() || SkipBlanks(text, at + 1) != text.size())
        return std::nullopt;
    return object;
}

}  // namespace

Document Document::ParseSparing(std::string_view text, int levels, std::vector<std::string>& refused)
{
    return ParsePartly(text, levels, refused, false);
}

Document Document::ParseStored(std::string_view text, int levels, std::vector<std::string>& refused)
{
    return ParsePartly(text, levels, refused, true);
}

Document Document::ParsePartly(std::string_view text, int levels, std::vector<std::string>& refused, bool isStored)
{
    try {
        // The strict syntax is tried first, so a sound text costs one parse and adds nothing to
        // `refused`.
        return Parse(text);
    } catch (const Error&) {
        // The caller's list may already hold complaints; only those added from here on belong to
        // this text.
        const std::size_t before = refused.size();
        const std::size_t start = SkipBlanks(text, 0);
        // A list, which only a stored text may be, must end the text as an object does.
        const bool isList = isStored && start < text.size() && text[start] == '[';
        const std::size_t end = isList ? SkipValue(text, start) : text.size();
        std::optional<Json> whole;
        if (!isList)
            whole = ParseMembers(text, DeepestNesting, levels, "", refused, isStored);
        else if (end != std::string_view::npos && SkipBlanks(text, end) == text.size())
            whole = ParseElements(text.substr(start, end - start), DeepestNesting, levels, "", refused);
        // With nothing refused, the pieces do not explain why the whole parse failed, so the
        // result is not trusted and the first error is thrown again.
        if (whole && refused.size() > before)
            return Document(std::move(*whole));
        // On failure the caller's list is left as it was.
        refused.resize(before);
        throw;
    }
}

template <class T>
void PlainCodec<T>::Read(const In& in, T& value)
{
    // Unwraps an optional result, or fails with the value's path in the message.
    const auto parsed = [&](auto result, std::string_view complaint) {
        if (!result)
            in.Fail(complaint);
        return *result;
    };
    if constexpr (std::same_as<T, bool>) {
        value = in.Bool();
    } else if constexpr (std::floating_point<T>) {
        // Checked before the cast, which would otherwise be undefined for a double too large for a
        // float, such as 1e39.
        if (std::abs(in.Real()) > std::numeric_limits<T>::max())
            in.Fail("the number is out of range");
        value = static_cast<T>(in.Real());
    } else if constexpr (std::same_as<T, std::string>) {
        value = in.String();
    } else if constexpr (std::same_as<T, DateTime>) {
        value = parsed(DateTime::Parse(in.String()), "expected a date");
    } else if constexpr (std::same_as<T, Color>) {
        value = parsed(ParseColor(in.String()), "expected a colour such as \"#FFB020\"");
    } else {
        value = Document(in.Raw());
    }
}

template <class T>
void PlainCodec<T>::Write(const Out& out, const T& value)
{
    if constexpr (std::same_as<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::floating_point<T>) {
        out.Real(value);
    } else if constexpr (std::same_as<T, std::string>) {
        out.String(value);
    } else if constexpr (std::same_as<T, DateTime>) {
        out.String(value.ToIso());
    } else if constexpr (std::same_as<T, Color>) {
        // Channels are clamped first, so 1.2 is written as FF and each takes exactly two digits.
        // Alpha is always written, giving the nine characters that ParseColor accepts.
        const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
        out.String(
            fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(value.r), byte(value.g), byte(value.b), byte(value.a)));
    } else {
        out.Raw() = value.Raw();
    }
}

template <int Size>
void Codec<glm::vec<Size, float>>::Read(const In& in, glm::vec<Size, float>& vector)
{
    // Read by way of an array, so the array codec decides which lengths are accepted. The copy
    // relies on the vector's components lying one after another from x.
    std::array<float, Size> parts{};
    Codec<decltype(parts)>::Read(in, parts);
    std::ranges::copy(parts, &vector.x);
}

template <int Size>
void Codec<glm::vec<Size, float>>::Write(const Out& out, const glm::vec<Size, float>& vector)
{
    // Starting from a new list drops what the node held, so the elements are exactly the vector's
    // components, in order.
    out.Array();
    for (int i = 0; i < Size; ++i)
        out.Append().Real(vector[i]);
}

// The templates are defined in this source file, so each type used elsewhere needs its
// instantiation here, or the program does not link.
template struct PlainCodec<bool>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<std::string>;
template struct PlainCodec<DateTime>;
template struct PlainCodec<Color>;
template struct PlainCodec<Document>;
template struct Codec<Vec2>;
template struct Codec<Vec3>;
template struct Codec<Vec4>;

}  // namespace varnock::json
