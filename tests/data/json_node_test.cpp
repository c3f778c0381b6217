/*
 * Pins down how the JSON node classes parse, convert, edit and write back their data. Most tests
 * build a tree from text, read or change it through typed calls, and compare the serialized
 * result, so key order and number format count too. Nodes act as views on a tree, and their
 * permission decides whether a missing key may be created. The small types declared first give the
 * reflection and enumeration code something to work on.
 */
#include "data/json/px_json_array.hpp"
#include "data/json/px_json_dictionary.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Pellix::CoreClasses;
using namespace testing;
using enum PxJsonNode::Permissions;
using JsonNode = Testing::EngineTest;

enum class Season { Spring = 1, Winter = 4 };

// The argument only selects this overload by its type; its value is unused. The table is static,
// so the returned span stays valid after the call.
std::span<const PxEnumMember> PxEnumMembers(Season) {
    static constexpr PxEnumMember kMembers[] = {{"Spring", 1}, {"Winter", 4}};
    return kMembers;
}

// The alias names the type that the method list belongs to. A derived type inherits both, and the
// alias then still names Command, which shows that the list is not its own.
struct Command : PxJsonDictionary {
    using MethodsOf = Command;
    static constexpr std::string_view kMethods[] = {"Run"};
};
struct SpecialCommand : Command {};

// Read-only unless asked otherwise, so a test that expects new keys has to pass CREATABLE.
auto Dictionary(std::string_view text, PxJsonNode::Permissions permissions = READONLY) {
    return PxJsonNode::CreateFromJsonString<PxJsonDictionary>(text, permissions);
}

// The value is raw JSON, so a text needs its own escaped quotes: "\"12\"" is a string and "12" a
// number.
template <class T>
T Read(const std::string& value, T fallback = {}) {
    return Dictionary("{\"v\": " + value + "}")->GetValue<T>("v", fallback);
}

TEST_F(JsonNode, ReadsIntegersFromEveryKindOfValue) {
    // Halves round to the even neighbour: both 1.5 and 2.5 give 2. Null counts as missing and
    // gives the fallback 7, whereas a list or an object gives 0.
    const std::pair<const char*, int> cases[] = {{"12", 12},  {"\" -12 \"", -12}, {"1.5", 2},
                                                 {"2.5", 2},  {"1e5", 100000},    {"true", 1},
                                                 {"null", 7}, {"[1]", 0},         {"{}", 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(Read(value, 7), expected) << value;
    EXPECT_EQ(Dictionary("{}")->GetValue("v", 7), 7);
    // Text must be a whole integer, apart from surrounding spaces. The fraction that a bare number
    // may have is refused here.
    for (const char* value : {"\"x\"", "\"12x\"", "\"1.5\"", "\"\""})
        EXPECT_THROW(Read<int>(value), FormatError) << value;
    // The first value is one above the largest int, and the others exceed 64-bit ranges too. Each
    // must be reported, not wrapped round or cut off.
    for (const char* value :
         {"2147483648", "1e30", "9223372036854775808", "99999999999999999999", "\"99999999999999999999\""}) {
        EXPECT_THROW(Read<int>(value), OverflowError) << value;
    }
}

TEST_F(JsonNode, ReadsTextsFlagsEnumerationsColoursAndVectors) {
    EXPECT_EQ(Read<std::string>("true"), "True");
    EXPECT_EQ(Read<std::string>("0.1"), "0.1");
    EXPECT_EQ(Read<std::string>("1e20"), "1E+20");
    // An object is present but is no text, so the result is empty and the fallback is not used.
    EXPECT_EQ(Read<std::optional<std::string>>("{}", "fallback"), std::nullopt);
    EXPECT_TRUE(Read<bool>("\" tRUE \""));
    // The fallback is true, so the false can only come from the value 0.
    EXPECT_FALSE(Read("0", true));
    EXPECT_THROW(Read<bool>("\"1\""), FormatError);
    EXPECT_EQ(Read<float>("\"2.5\""), 2.5f);
    EXPECT_EQ(Read<Season>("\"Winter\""), Season::Winter);
    // Digits inside quotes are accepted as the member's value, but the bare number 1 is refused.
    // Names must match in case.
    EXPECT_EQ(Read<Season>("\"1\""), Season::Spring);
    EXPECT_THROW(Read<Season>("\"winter\""), std::invalid_argument);
    EXPECT_THROW(Read<Season>("1"), std::invalid_argument);
    EXPECT_EQ(Read<Engine::Color>("\"FF000080\"").ToBytes(), (Engine::Color32{255, 0, 0, 128}));
    // Alpha is the lenient part: missing or unreadable, it counts as opaque. Unreadable digits in
    // the colour itself throw, as do a leading # and a wrong length.
    for (const char* opaque : {"FF0000", "FF0000ZZ"})
        EXPECT_EQ(PxTypes::HexToColor(opaque), (Engine::Color{1, 0, 0, 1}));
    for (const char* bad : {"FF00008", "#FF0000", "GG0000", "FF"}) EXPECT_THROW(PxTypes::HexToColor(bad), FormatError);
    EXPECT_EQ(Read<Engine::Vec3>("\"(1, 2.5,-3)\""), Engine::Vec3(1, 2.5f, -3));
    EXPECT_THROW(Read<Engine::Vec3>("\"(1,2)\""), FormatError);
}

TEST_F(JsonNode, OnlyCreatableNodesGainKeys) {
    const auto fixed = Dictionary(R"({"b":1,"a":2,"b":3})");
    EXPECT_EQ(fixed->Serialize(), R"({"b":3,"a":2})");
    // Read-only forbids new keys, not new values: "a" changes even from number to text, while
    // "new" is silently dropped.
    fixed->SetValue("a", "two");
    fixed->SetValue("new", 1);
    EXPECT_TRUE(fixed->GetNode<PxJsonDictionary>("child")->IsNull());
    EXPECT_EQ(fixed->Serialize(), R"({"b":3,"a":"two"})");
    // Asking for CREATABLE does not widen the permission of a read-only node.
    EXPECT_TRUE(PxJsonNode::DownCast<Command>(*fixed, CREATABLE)->IsReadOnly());

    const auto open = PxJsonNode::Create<Command>(CREATABLE);
    // 2^40 does not fit in 32 bits, so this also shows that integers are kept at full width.
    open->SetValue("id", int64_t{1} << 40);
    open->SetValue("season", Season::Winter);
    open->SetValue("at", Engine::Vec2(0.5f, 2));
    open->SetValue("tint", Engine::Color{1, 0, 0, 1});
    // On a creatable node, asking for a missing list makes it and attaches it, so the element
    // added here appears in the parent's text.
    open->GetNode<PxJsonArray<std::string>>("list")->Add("x");
    open->Remove("season");
    EXPECT_EQ(open->Serialize(), R"json({"id":1099511627776,"at":"(0.5,2)","tint":"FF0000FF","list":["x"]})json");
    EXPECT_THAT(open->GetKeys(), ElementsAre("id", "at", "tint", "list"));
    EXPECT_EQ(open->GetKeysValueType("list"), &PxType::Of<PxJsonArrayBase>());
    EXPECT_EQ(open->GetKeysValueType("season"), nullptr);
}

TEST_F(JsonNode, ViewsShareTheirTreeUntilItIsClonedForReal) {
    const auto root = PxJsonNode::CreateFromJsonString<Command>(R"({"child":{"n":1},"n":0})", READONLY);
    const auto view = root->Clone(CREATABLE);
    // Has to be taken before the write below, as it keeps the values of this moment: its n stays 1
    // while the root sees 2.
    const auto copy = root->CloneForReal(READONLY);
    EXPECT_NE(dynamic_cast<Command*>(copy.get()), nullptr);
    view->AsDictionary()->GetNode<PxJsonDictionary>("child")->SetValue("n", 2);
    EXPECT_EQ(root->GetNodeByType(PxType::Of<Command>(), "child")->Serialize(), R"({"n":2})");
    // The key exists but holds a number, and a number has no node.
    EXPECT_EQ(root->GetNodeByType(PxType::Of<Command>(), "n"), nullptr);
    EXPECT_EQ(copy->Serialize(), R"({"child":{"n":1},"n":0})");
}

TEST_F(JsonNode, AKeyWrittenTwiceKeepsItsFirstPlaceAndItsLastValue) {
    EXPECT_EQ(Dictionary(R"({"b":{"x":1},"a":[{"c":null},[]],"b":2.5})")->Serialize(),
              R"({"b":2.5,"a":[{"c":null},[]]})");
}

TEST_F(JsonNode, TextThatIsNoContainerGivesNoTree) {
    // Empty text gives a usable empty dictionary, unlike broken text.
    EXPECT_FALSE(Dictionary("")->IsNull());
    // The last text nests 100000 lists. It must be refused in an orderly way, not exhaust the
    // stack through recursion.
    for (const std::string& text : {std::string("{oops"), std::string("{} x"), std::string("7"),
                                    std::string(100000, '[') + std::string(100000, ']')}) {
        EXPECT_TRUE(Dictionary(text, CREATABLE)->IsNull());
        EXPECT_EQ(PxJsonNode::CreateFromJsonStringUnknown(text, READONLY), nullptr);
    }
    EXPECT_EQ(PxJsonNode::CreateFromJsonStringUnknown(" [1,2] ", READONLY)->AsArray()->ToArray<int>(),
              (std::vector{1, 2}));
    // A list read as a dictionary has no keys and counts 0.
    EXPECT_EQ(Dictionary("[1]")->Count(), 0);
}

TEST_F(JsonNode, ArraysConvertOrWrapTheirElements) {
    const auto numbers = PxJsonNode::CreateFromJsonString<PxJsonArray<int>>(R"([1,"2",[]])", READONLY);
    // Elements convert when they are read, so the inner list fails at index 2 and not during
    // parsing. Index 3 lies past the end, which is a different error.
    EXPECT_THROW(numbers->GetAt(2), InvalidCastError);
    EXPECT_THROW(numbers->GetAt(3), std::out_of_range);
    // An array may be changed and extended although it was made read-only. [1, "2", []] becomes 1,
    // 2, 9, then gains the default 0, and removing the first leaves 2, 9, 0.
    numbers->Set(2, 9);
    numbers->AddNew();
    EXPECT_EQ(numbers->RemoveAt(0), 1);
    EXPECT_THAT(numbers->GetArray(), ElementsAre(2, 9, 0));

    const auto nodes = PxJsonNode::Create<PxJsonArray<Command>>(CREATABLE);
    nodes->AddNew()->SetValue("season", Season::Spring);
    // A null element is left out and the array keeps its single entry.
    nodes->Add(nullptr);
    EXPECT_EQ(nodes->Serialize(), R"([{"season":"Spring"}])");
    EXPECT_THAT(LogLines(), IsSupersetOf({"jnode False", "json is: list"}));
}

TEST_F(JsonNode, CreationByTypeAssertsForATypeThatCannotBeMade) {
    EXPECT_THAT([] { PxJsonNode::CreateByType(PxType::Of<PxJsonArrayBase>(), READONLY); },
                ThrowsMessage<PxBaseClass::PxContextException>(
                    HasSubstr("Unable to dynamically create: Pellix::CoreClasses::PxJsonArrayBase, you")));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("EXCEPTION THROWN: ")));
    // Run counts for the type that declares it, but not for the type that merely inherits it.
    EXPECT_TRUE(PxTypes::ImplementsMethod(&PxType::Of<Command>(), "Run"));
    EXPECT_FALSE(PxTypes::ImplementsMethod(&PxType::Of<SpecialCommand>(), "Run"));
}

TEST_F(JsonNode, ParameterDictionarySplitsValuesAndReportsMissingKeys) {
    const auto params = PxJsonNode::CreateFromJsonString<PxJsonParamsDictionary>(R"({"k":"1.5|2.5|3"})", READONLY);
    // The text is split at the bars and each part is rounded to even: 1.5 and 2.5 both give 2.
    for (const auto& [index, expected] : {std::pair{0, 2}, {1, 2}, {2, 3}})
        EXPECT_EQ(params->GetIndexedIntValue("k", index), expected);
    // The single error expected below belongs to GetValue; TryGetValue returns its fallback
    // without a report.
    EXPECT_EQ(params->TryGetValue("gone", 4), 4);
    EXPECT_EQ(params->GetValue<int>("gone"), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("Key not found: gone"));
}

TEST_F(JsonNode, PrettyJsonIndentsAndLeavesStringsAlone) {
    // Empty brackets stay closed, but braces with whitespace between them are opened over an empty
    // line. Inside a string, brackets, commas and an escaped quote are copied as they are, and a
    // string that lacks its end is copied through to the end of the text.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":[1,2],"b":[]})", "{\n\t\"a\":[\n\t\t1,\n\t\t2\n\t],\n\t\"b\":[]\n}"},
        {"{\n\t}", "{\n\t\n}"},
        {R"({"a":"{,\"]"})", "{\n\t\"a\":\"{,\\\"]\"\n}"},
        {"\"open", "\"open"},
        {"", ""}};
    for (const auto& [text, pretty] : cases) EXPECT_EQ(PxJsonNode::PrettyJson(text), pretty);
}

}  // namespace
