/*
 * Checks reading, writing and calling an object's members by name, without knowing its type at the
 * place of use. Each test type lists its members in a static Describe function, and ValueRef finds
 * them there, converts values or text to the member's type and reports misfits as ValueError. The
 * later tests do the same with observable members, whose changes can be heard through the
 * reference, and with saving to JSON.
 */
#include "base/reflect/Fields.h"

#include <gmock/gmock.h>

#include "base/async/Task.h"
#include "base/async/Waits.h"
#include "base/collections/OrderedMap.h"
#include "base/json/Serialization.h"
#include "base/reactive/ObservableList.h"
#include "base/reactive/Property.h"
#include "base/text/Numbers.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct Percent {
    double Share = 0;
};

} // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace closes before it and opens again after it.
template <>
struct TextForm<Percent> {
    static std::string ToText(const Percent& percent) { return NumberText(percent.Share, "0%"); }
    static Percent FromText(std::string_view text) {
        // Without a percent sign, find gives npos and substr takes the whole text. Text that is no
        // number makes value() throw, which has to reach the caller of SetFromText as a
        // ValueError.
        return {ParseDouble(text.substr(0, text.find('%'))).value() / 100};
    }
};

namespace {

// Its virtual table pointer and its integers keep Widget away from the start of a Slider, so the
// two addresses differ.
struct Padding {
    virtual ~Padding() = default;
    int Unused[3]{};
};

struct Widget {
    virtual ~Widget() = default;

    std::string Name;
    int Presses = 0;

    void Press() { ++Presses; }

    static void Describe(Fields<Widget>& fields) {
        fields.Field("Name", &Widget::Name).Command("Press", &Widget::Press);
    }
};

// Widget is its second base, so a missed pointer adjustment shows.
class Slider : public Padding, public Widget {
public:
    VALLOWYN_NESTED_ENUM(Direction, Across, Down);

    Direction Axis = Direction::Across;
    Percent Fill;
    std::optional<float> Step;
    std::vector<int> Marks;
    OrderedMap<std::string, Direction> Turns;
    std::shared_ptr<Widget> Knob;

    int Value() const noexcept { return _value; }
    // The cap shows whether a write went through the setter: the text "12" must end up as 10.
    void SetValue(int value) { _value = std::min(value, 10); }
    void Rename(const std::string& name) { Name = name; }

    static void Describe(Fields<Slider>& fields) {
        // Base makes Name and Press available on a Slider as well, next to its own members.
        fields.Base<Widget>()
            .Field("Axis", &Slider::Axis)
            .Field("Fill", &Slider::Fill)
            .Field("Step", &Slider::Step)
            .Field("Marks", &Slider::Marks)
            .Field("Turns", &Slider::Turns)
            .Property("Knob", &Slider::Knob)
            .Accessor("Value", &Slider::Value, &Slider::SetValue)
            .Command("Rename", &Slider::Rename)
            .Command("Slide", &Slider::SetValue);
    }

private:
    int _value = 0;
};

TEST(Fields, SetsMembersFromText) {
    Slider slider;
    // The lower-case "name" must still find Name, and the spaces around Volume belong to the
    // value. Knob starts out null, so setting it from text has to create the widget first.
    const std::pair<const char*, const char*> attributes[] = {{"name", " Volume "}, {"Axis", "Down"},
                                                              {"Fill", "25%"},      {"Step", "0.5"},
                                                              {"Marks", "1, 2"},    {"Turns", "b: Down, a: Across"},
                                                              {"Value", "12"},      {"Knob", R"({Name: "Grip"})"}};
    for (const auto& [name, text] : attributes) ValueRef::Of(slider).Find(name).SetFromText(text);

    EXPECT_EQ(slider.Name, " Volume ");
    EXPECT_EQ(slider.Axis, Slider::Direction::Down);
    EXPECT_EQ(slider.Fill.Share, 0.25);
    EXPECT_EQ(slider.Step, 0.5f);
    EXPECT_THAT(slider.Marks, ElementsAre(1, 2));
    // The map keeps the order of the text, b before a, where a sorted map would swap them.
    EXPECT_THAT(slider.Turns, ElementsAre(Pair("b", Slider::Direction::Down), Pair("a", Slider::Direction::Across)));
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(slider.Knob->Name, "Grip");
}

TEST(Fields, RefusesTextThatDoesNotFit) {
    Slider slider;
    // Text for an int must be whole, so "1.5" is refused rather than rounded. Press is a command
    // and takes no text.
    const std::pair<const char*, const char*> attributes[] = {{"Axis", "Up"}, {"Fill", "much"}, {"Marks", "1, x"},
                                                              {"Turns", "a"}, {"Value", "1.5"}, {"Press", ""}};
    for (const auto& [name, text] : attributes) {
        EXPECT_THROW(ValueRef::Of(slider).Find(name).SetFromText(text), ValueError) << name;
    }
    EXPECT_FALSE(ValueRef::Of(slider).Find("Colour"));
}

TEST(Fields, ReadsVectorsAsAllTheirComponentsOrOne) {
    glm::vec3 vector(0);
    // Commas and spaces both separate components, and a single number fills all three.
    const std::pair<const char*, const char*> cases[] = {
        {"1,-2, 0.1", "1, -2, 0.1"}, {"1  2 3", "1, 2, 3"}, {"2", "2, 2, 2"}};
    for (const auto& [text, expected] : cases) {
        ValueRef::Of(vector).SetFromText(text);
        EXPECT_EQ(ValueRef::Of(vector).Text(), expected);
    }
    // Two or four components, or an empty place between commas, fit neither form.
    for (const char* text : {"", "1, 2", "1,,2", "1 2 3 4", "x"}) {
        EXPECT_THROW(ValueRef::Of(vector).SetFromText(text), ValueError) << text;
    }
}

TEST(Fields, LetsAHookReadTheElementsOfAList) {
    Slider slider;
    // The hook sees the text of each element. Returning true means that it has set the target
    // itself, while false leaves the text, here the 1, to the usual parsing.
    ValueRef::Of(slider).Find("Marks").SetFromText("1, @top", [](ValueRef target, std::string_view text) {
        if (text == "@top") *target.As<int>() = 99;
        return text == "@top";
    });
    EXPECT_THAT(slider.Marks, ElementsAre(1, 99));
}

TEST(Fields, FindsTheMembersOfADerivedObjectThroughItsBase) {
    const auto slider = std::make_shared<Slider>();
    const std::shared_ptr<Widget> widget = slider;
    // The pointer's type is Widget, but the lookup goes by the object it points to, so Slide and
    // Rename are found too.
    const ValueRef object = ValueRef::Of(widget);

    object.Find("Press").Invoke();
    // A number passed as a value is rounded to fit an int, so 6.6 becomes 7. The enum in the next
    // call turns into its name because Rename takes a string.
    object.Find("Slide").Invoke(ValueRef::Of(6.6f));
    object.Find("Rename").Invoke(ValueRef::Of(Slider::Direction::Down));
    EXPECT_THROW(object.Find("Slide").Invoke(), ValueError);

    EXPECT_EQ(slider->Presses, 1);
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_EQ(slider->Name, "Down");
    EXPECT_EQ(object.To<std::shared_ptr<Slider>>(), slider);
    // Going from Slider to its second base shifts the address, so the result must equal the Widget
    // pointer and not the start of the Slider.
    EXPECT_EQ(ValueRef::Of(*slider).As<Widget>(), widget.get());
    EXPECT_EQ(object.As<Percent>(), nullptr);
}

TEST(Fields, ConvertsWhatIsAbsentOnlyToTypesThatCanBeEmpty) {
    const std::optional<int> absent;
    EXPECT_EQ(ValueRef::Of(absent).To<std::string>(), "");
    // The outer optional tells whether the conversion worked. An int cannot be empty, so it fails
    // here, while in the next line it succeeds and holds an empty inner optional.
    EXPECT_EQ(ValueRef::Of(absent).To<int>(), std::nullopt);
    EXPECT_FALSE(ValueRef::Of(absent).To<std::optional<double>>().value());
    EXPECT_EQ(ValueRef::Of(3).To<std::optional<double>>().value(), 3.0);
}

struct Panel : Scope {
    ModelProperty<int> Level{1};
    ViewProperty<std::optional<double>> Volume;
    ViewProperty<std::shared_ptr<Widget>> Selected;
    ObservableList<std::shared_ptr<Widget>> Rows;
    Trigger Shake;

    Task<> ShakeSoon() {
        co_await NextFrame();
        Shake.Set();
    }

    static void Describe(Fields<Panel>& fields) {
        // Members added with Field are saved to JSON and those added with Property are not, as
        // AreSavedAsTheirValue checks.
        fields.Field("level", &Panel::Level)
            .Property("Volume", &Panel::Volume)
            .Property("Selected", &Panel::Selected)
            .Property("Rows", &Panel::Rows)
            .Trigger("Shake", &Panel::Shake)
            .Command("ShakeSoon", &Panel::ShakeSoon);
    }
};

using ObservableFields = LoopTest;

TEST_F(ObservableFields, AreSetAndHeardWithoutKnowingTheirType) {
    Panel panel;
    const ValueRef volume = ValueRef::Of(panel).Find("Volume").Data();
    std::vector<std::string> heard;
    volume.Changed()->Subscribe(Owner, [&] { heard.push_back(volume.Text().value_or("none")); });

    volume.Set(0.8f);
    // This must count as no change, so the 0.8f before it has to be stored as 0.8 and not as the
    // 0.800000011920929 that plain widening gives.
    volume.Set(0.8);
    EXPECT_THROW(volume.Set(Percent()), ValueError);
    // Empty text clears the optional, which is a change and is heard as "none". The refused
    // Percent before it must not be heard.
    volume.SetFromText("");
    EXPECT_THAT(heard, ElementsAre("0.8", "none"));
}

TEST_F(ObservableFields, LeadToNestedObjectsAndRows) {
    Panel panel;
    const ValueRef rows = ValueRef::Of(panel).Find("Rows").Data();
    const ValueRef selected = ValueRef::Of(panel).Find("Selected").Data();
    // The handler runs inside Rows.Add and already reads the new row, so the list must hold the
    // row before it reports.
    rows.ListChanged()->Subscribe(Owner, [&](const ListChange& change) {
        selected.Set(rows.ElementAt(change.Index).To<std::shared_ptr<Widget>>().value());
    });
    EXPECT_FALSE(selected.Find("Name"));

    panel.Rows.Add(std::make_shared<Slider>());
    // Axis belongs to Slider, although the property is declared to hold a Widget.
    EXPECT_TRUE(selected.Find("Axis"));
    EXPECT_FALSE(rows.ElementAt(1));
}

TEST_F(ObservableFields, RunACommandThatWaits) {
    Panel panel;
    int shakes = 0;
    ValueRef::Of(panel).Find("Shake").Data().Changed()->Subscribe(Owner, [&] { ++shakes; });
    ValueRef::Of(panel).Find("ShakeSoon").Invoke();
    // ShakeSoon waits for the next frame before it sets the trigger, so frames have to run before
    // the count is checked.
    RunFrames(2);
    EXPECT_EQ(shakes, 1);
}

TEST_F(ObservableFields, AreSavedAsTheirValue) {
    Panel panel;
    panel.Volume.Set(1);
    // Volume was set to 1 as well, yet it must not appear.
    EXPECT_EQ(ToJson(panel), R"({"level":1})");
    ReadJsonInto(JsonObject{{"level", 0}}, panel);
    // A level of 0 is left out of the text, even though a new Panel starts at 1.
    EXPECT_EQ(ToJson(panel), "{}");
}

} // namespace
} // namespace vallowyn
