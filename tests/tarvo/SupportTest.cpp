// The puzzle's small machinery: the save file's JSON writer with the platform
// reader, and the frame animation of an image.
#include <gtest/gtest.h>

#include <string>

#include "platform/fakes/Harness.h"
#include "platform/json/Json.h"
#include "platform/ui/Image.h"
#include "tarvo/ImageSpriteSheet.h"
#include "tarvo/Utilities.h"

namespace nadi {
namespace {

// The members go in with z first, out of alphabetical order, so a writer that sorted its keys
// would fail the exact text comparison.
TEST(Utilities, TheJsonWriterEscapesWhatJsonNeedsAndKeepsItsOrder) {
    JsonValue::Object object;
    object.emplace_back("z", 1);
    object.emplace_back("word", "a\"b\\c\n\x01");
    // Widened to double, 59.9f is about 59.9000015, so the writer has to pick the shortest digits
    // for a float. The check after parsing narrows back to float for the same reason.
    object.emplace_back("time", 59.9f);
    object.emplace_back("whole", 3.0f);
    object.emplace_back("list", JsonValue::Array{true, false, -2});
    object.emplace_back("none", "null");
    object.emplace_back("chinese", "老虎");
    const std::string text = Utilities::ConvertToJsonString(JsonValue(object), false);
    EXPECT_EQ(
        text,
        "{\"z\":1,\"word\":\"a\\\"b\\\\c\\n\\u0001\",\"time\":59.9,\"whole\":3,\"list\":[true,false,-2],"
        "\"none\":\"null\",\"chinese\":\"老虎\"}");
    // What it writes reads back as the same values.
    const auto read = JsonValue::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Find("word")->AsString(), "a\"b\\c\n\x01");
    EXPECT_EQ(float(read->Find("time")->AsDouble()), 59.9f);
    EXPECT_EQ(read->Members().front().first, "z");

    // With quote escapes the whole text fits inside a JSON string.
    const std::string nested =
        Utilities::ConvertToJsonString(JsonValue(JsonValue::Object{{"k", "\"v\""}}), true);
    // The value's own quote is escaped twice: the first level makes it \", and the second escapes
    // both of those characters, giving three backslashes and a quote.
    EXPECT_EQ(nested, "{\\\"k\\\":\\\"\\\\\\\"v\\\\\\\"\\\"}");
    const auto outer = JsonValue::Parse("\"" + nested + "\"");
    ASSERT_TRUE(outer);
    const auto inner = JsonValue::Parse(outer->AsString());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Find("k")->AsString(), "\"v\"");
}

// The mapping goes one character to one character, so ß and ŉ, whose capitals need two, stay as
// they are.
TEST(Utilities, UpperCaseCoversTheBicameralScriptsAndLeavesTheRest) {
    const struct {
        std::u16string in, out;
    } cases[] = {
        {u"cat", u"CAT"},
        {u"café ÿ µ ß ÷", u"CAFÉ Ÿ Μ ß ÷"},
        {u"āĳıĺňŋŷźžſĸŉ", u"ĀĲIĹŇŊŶŹŽSĸŉ"},
        {u"αβγ ς άέήίόύώ ϊ", u"ΑΒΓ Σ ΆΈΉΊΌΎΏ Ϊ"},
        {u"кот ёж ї", u"КОТ ЁЖ Ї"},
        {u"ａｚ", u"ＡＺ"},
        {u"老虎 ABC 123", u"老虎 ABC 123"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::ToUpper(c.in), c.out);
}

TEST(Json, BrokenTextGivesNothingAndAReasonWithoutThrowing) {
    // The 100000 open brackets must end in an error, not in exhausted stack. The balanced 200
    // levels below must still parse, so a depth limit has to lie between the two.
    for (const std::string& text :
         {std::string("{\"a\":"), std::string("nul"), std::string("{\"a\":1} trailing"),
          std::string("\"\xFF\""), std::string(100000, '[')}) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error)) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(JsonValue::Parse(std::string(200, '[') + std::string(200, ']')));
}

TEST(ImageSpriteSheet, ShowsTheFramesInTurnAtItsRate) {
    auto sheet = std::make_shared<PictureAsset>();
    sheet->name = "sheet";
    sheet->width = 4;
    sheet->height = 1;
    // The red values number the columns 1 to 4. With two frames of two pixels, the first red value
    // is 1 in frame 0 and 3 in frame 1.
    sheet->rgba = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};
    Harness h;
    Image* image = nullptr;
    h->LoadFixture("Sheet", [&](Node& root) {
        Node* node = root.AddChild("Loading");
        image = node->AddComponent<Image>();
        auto* frames = node->AddComponent<ImageSpriteSheet>();
        frames->spriteSheet = sheet;
        frames->numberOfFrames = 2;
        // Each frame lasts 0.25 s, so 0.1 s played is still frame 0.
        frames->framesASecond = 4;
        frames->image = image;
    });
    h.Step(0.1f);
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 2);
    EXPECT_EQ(image->picture->rgba[0], 1);
    h.Step(0.2f);  // 0.3 s played: frame 1
    EXPECT_EQ(image->picture->rgba[0], 3);
    h.Step(0.25f);  // 0.55 s: frame 2, which is frame 0 again
    EXPECT_EQ(image->picture->rgba[0], 1);
}

}  // namespace
}  // namespace nadi
