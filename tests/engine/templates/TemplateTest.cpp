/*
 * Builds objects from small XML templates and checks the tree, the field values, the event wiring
 * and the error messages that result. A fixture registers a test component and a parameterised
 * widget, which the markup of the tests then uses by name. Templates are defined from text, then
 * instantiated, prepared, built ahead or checked, and the scene and log show whether anything ran
 * or was left over. A second fixture reads broken templates from files on disk, and the last tests
 * call the value readers directly.
 */
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/templates/ValueForms.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// A record inside a component, read from an element of its own. Its description maps the
// attributes "at" and "wait" to the fields, and an attribute outside the two is an error.
struct Stop {
    static void Describe(Fields<Stop>& fields) { fields.Field("at", &Stop::Place).Field("wait", &Stop::Seconds); }

    Handle<GameObject> Place;
    float Seconds = 0;
};

// A component of a higher floor, with one field of each kind.
struct Route final : Component {
    // The names given here are those the markup uses. A Stop element adds one entry to the list,
    // while Cart may be an attribute that names a template or an element that holds one. The
    // command is what events can be wired to.
    static void Describe(Fields<Route>& fields) {
        fields.Field("sign", &Route::Sign)
            .Field("Stop", &Route::Stops)
            .Field("paints", &Route::Paints)
            .Field("Cart", &Route::Cart)
            .Field("onArrive", &Route::Arrived)
            .Command("Say", &Route::Say);
    }

    // Keeps the words in order of arrival, so a test can see which events reached this route and
    // with what argument.
    void Say(std::string words) { Said.push_back(std::move(words)); }
    // Leaves two traces of a start, a log entry and a count, so that tests can prove that
    // preparing and checking start nothing.
    void OnCreated() override {
        LogInfo("a route runs");
        ++Started;
    }

    Handle<Label> Sign;
    std::vector<Stop> Stops;
    std::map<std::string, Color> Paints;
    Template Cart;
    Event<std::string> Arrived;
    std::vector<std::string> Said;
    // Shared by all routes and not reset between tests, so a test saves the value first and
    // compares against that.
    static inline int Started = 0;
};

class TemplateTest : public EngineTest {
protected:
    // Route has to be registered before markup that names it is read, and the widget below is made
    // with it.
    TemplateTest() : EngineTest({"content", "tests/fixtures/gallery"}) {
        Templates().Components().Add<Route>("Route");
        // Text, icon and target have no default, while price falls back to 5. In the label "$$"
        // stands for a plain dollar sign, so "$$$price" becomes "$5". The slot "foot" holds Post
        // unless the user fills it, and the unnamed slot inside Rest takes the children that name
        // no slot.
        Templates().Define("Widgets/Sign", R"(<Column params="text, icon, price: 5, target" with="Route" sign="$target">
                                                <Image name="Icon" if="$icon" sprite="$icon"/>
                                                <Label name="Text" text="$text for $$$price"/>
                                                <Slot name="foot"><Box name="Post"/></Slot>
                                                <Box name="Rest"><Slot/></Box>
                                              </Column>)");
    }

    // Lists the root first and each object before its children, inactive ones included, so one
    // list checks both what was built and where.
    static std::vector<std::string> Names(const GameObject& root) {
        std::vector<std::string> names;
        for (const GameObject* object : root.Subtree(Inactive::Include)) names.push_back(object->Name());
        return names;
    }
};

TEST_F(TemplateTest, FillsTheParametersAndSlotsOfAWidget) {
    GameObject& plain = Build(R"(<Sign text="Eggs"/>)");
    // Without an icon the Icon image is left out, Post stays as the content of the unfilled slot,
    // and Rest is empty.
    EXPECT_THAT(Names(plain), ElementsAre("Test(Clone)", "Text", "Post", "Rest"));
    EXPECT_EQ(plain.GetComponentInChildren<Label>()->Text(), "Eggs for $5");

    GameObject& full =
        Build(R"(<Box><Sign icon="🥚" width="70"><Mask/><Box name="A"/><Row slot="foot"/></Sign></Box>)");
    // The Row takes the place of Post, and A goes to the unnamed slot in Rest. The Mask is a
    // component, so it adds no name here and ends up on the Sign itself.
    EXPECT_THAT(Names(full), ElementsAre("Test(Clone)", "Sign", "Icon", "Text", "Row", "Rest", "A"));
    // Width is no parameter of the widget, so it is applied to the object that the widget makes.
    EXPECT_EQ(Named("Sign").Rect()->Size().x, 70);
    EXPECT_NE(Named("Sign").GetComponent<Mask>(), nullptr);
}

TEST_F(TemplateTest, PassesOnWhatAWidgetLeavesToTheOneItIsMadeOf) {
    Templates().Define("Widgets/Bargain", R"(<Sign price="1" text="Odds"/>)");
    // The text given here beats the "Odds" written in the widget, while its price of 1 stays. The
    // children go through to the slots of the inner Sign, A to the foot and B to Rest.
    GameObject& sign = Build(R"(<Bargain text="Plums"><Box name="A" slot="foot"/><Box name="B"/></Bargain>)");
    EXPECT_THAT(Names(sign), ElementsAre("Test(Clone)", "Text", "A", "Rest", "B"));
    EXPECT_EQ(Get<Label>("Text").Text(), "Plums for $1");
}

TEST_F(TemplateTest, ResolvesANameInTheFileThatWroteIt) {
    GameObject& root = Build(R"(<Box><Sign name="A" target="Text"/><Sign name="B" target="A/Text"/>
                                     <Label name="Text"/></Box>)");
    // Both signs contain a Text of their own, yet the target was written in the outer file and so
    // means the label there. To reach inside a sign takes a path, as B does with "A/Text".
    EXPECT_EQ(&Get<Route>("A").Sign->Object(), root.FindChild("Text"));
    EXPECT_EQ(&Get<Route>("B").Sign->Object(), root.FindChild("A/Text"));
}

TEST_F(TemplateTest, ReadsRecordsMapsAndTemplatesWrittenInPlace) {
    // The attribute and the Paints element fill the same map, one entry each. The cart is a
    // template held in place: it makes no object until it is instantiated.
    Build(R"(<Box><Box name="Way"><Route paints="hull: leaf/50">
                    <Stop at="Mill" wait="2"/><Stop at="self"/><Paints key="sail" value="#F00"/>
                    <Cart><Sign name="Cart" text="Hay"/></Cart>
                  </Route></Box><Box name="Mill"/></Box>)");
    const Route& route = Get<Route>("Way");
    ASSERT_EQ(route.Stops.size(), 2u);
    EXPECT_EQ(route.Stops[0].Place, &Named("Mill"));
    EXPECT_EQ(route.Stops[0].Seconds, 2);
    // "self" is the object that carries the route, here Way.
    EXPECT_EQ(route.Stops[1].Place, &Named("Way"));
    // "leaf/50" is the theme colour leaf at 50 percent opacity, hence the 0.5.
    EXPECT_EQ(route.Paints.at("hull"), Color::FromRgb(0x5FB84A, 0.5f));
    EXPECT_EQ(route.Paints.at("sail"), Color::FromRgb(0xFF0000));
    EXPECT_THAT(Names(route.Cart.Instantiate()), ElementsAre("Cart(Clone)", "Text", "Post", "Rest"));
}

TEST_F(TemplateTest, WiresEventsToCommandsForAsLongAsTheReceiverLives) {
    // The raw string needs its own delimiter because the markup contains a bracket followed by a
    // quote, which would end a plain one. "Say" without brackets passes on the argument of the
    // event, while "Say(hello)" passes its own.
    Build(R"xml(<Box><Box name="A" Route.onArrive="Say, B.Route.Say(hello), B.SetActive(false)"/>
                     <Box name="B" with="Route"/></Box>)xml");
    Get<Route>("A").Arrived.Raise("mill");
    EXPECT_THAT(Get<Route>("B").Said, ElementsAre("hello"));
    EXPECT_FALSE(Named("B").IsActive());

    // B received two of the three commands. Once it is gone, raising the event must skip those and
    // still reach A, which then holds both words.
    Named("B").Destroy();
    RunFrames();
    Get<Route>("A").Arrived.Raise("pond");
    EXPECT_THAT(Get<Route>("A").Said, ElementsAre("mill", "pond"));
}

TEST_F(TemplateTest, RefinesASkinOrAStyleWhereverItIsWritten) {
    // The font size and the radius stand before the style and the skin, yet they win: what is
    // written singly refines the named look, whatever the order of the attributes.
    Build(R"(<Box><Label name="X" fontSize="40" radius="3" style="title" skin="well" align="bottom-right"/></Box>)");
    EXPECT_EQ(Get<Label>("X").Style().Format.Size, 40);
    EXPECT_EQ(Get<Label>("X").Style().Format.VerticalAlign, TextVerticalAlign::Bottom);
    EXPECT_EQ(Get<Image>("X").GetSprite().Box->Radii, glm::vec4(3));
    EXPECT_EQ(Get<Image>("X").GetSprite().Box->Fill, Color::FromRgb(0xF3E6C2));
}

// A fill or a radius sets all of its own part of the box and nothing else, however often its text has been read.
TEST_F(TemplateTest, SetsAFillOrARadiusOverWhateverTheBoxHad) {
    // A and C share one fill text, so the second reading of it is tested as well. B puts a plain
    // fill over a skin, which must clear the second colour but keep the corners of the skin.
    Build(R"(<Box><Box name="A" fill="#F00 #00F across" radius="round"/>
                  <Box name="B" skin="well" fill="#F00" border="2 #00F"/>
                  <Box name="C" fill="#F00 #00F across" radius="1 2 3 4"/><Box name="D" fill="#F00"/></Box>)");
    const BoxStyle& a = *Get<Image>("A").GetSprite().Box;
    const BoxStyle& b = *Get<Image>("B").GetSprite().Box;
    const BoxStyle& c = *Get<Image>("C").GetSprite().Box;
    EXPECT_EQ(a.FillTo, Color::FromRgb(0x0000FF));
    EXPECT_EQ(a.Gradient, GradientKind::Horizontal);
    // "round" is a radius far larger than these boxes rather than a special mode.
    EXPECT_EQ(a.Radii, glm::vec4(10000));
    EXPECT_EQ(b.Fill, Color::FromRgb(0xFF0000));
    EXPECT_EQ(b.FillTo, std::nullopt);
    EXPECT_EQ(b.Gradient, GradientKind::Vertical);
    EXPECT_EQ(b.Radii, glm::vec4(36));
    EXPECT_EQ(b.Border, 2);
    EXPECT_EQ(c.Gradient, GradientKind::Horizontal);
    EXPECT_EQ(c.Radii, glm::vec4(1, 2, 3, 4));
    // Compares the whole box with a default one that has just this fill, so anything carried over
    // from the boxes before it would show.
    EXPECT_EQ(*Get<Image>("D").GetSprite().Box, (BoxStyle{.Fill = Color::FromRgb(0xFF0000)}));
}

// Each copy after the first copies what the first read from text; what refers to objects is its own.
TEST_F(TemplateTest, MakesEveryCopyAsTheFirstWithReferencesToItsOwnObjects) {
    // The references point to a child, to a sibling of the object that holds the route, and to the
    // object itself, so that each kind has to be found anew in a copy.
    Templates().Define("Shed", R"xml(<Box name="Shed" width="70" padding="4 8" fill="leaf/50" with="Route"
                                          Route.sign="Text" Route.onArrive="Say, Hook.SetActive(false)">
                                       <Label name="Text" text="Hay" fontSize="40" color="#F00"/>
                                       <Box name="Hook"/>
                                       <Box name="Yard">
                                         <Route paints="hull: leaf/50"><Stop at="Hook" wait="2"/><Stop at="self"/></Route>
                                       </Box>
                                     </Box>)xml");
    std::vector<GameObject*> copies;
    // The first copy is read from the text and the two after it are copied from that reading, so
    // the same checks run on both ways of building.
    for (int copy = 0; copy < 3; ++copy) copies.push_back(&Templates().Get("Shed").Instantiate());

    for (GameObject* shed : copies) {
        // Counts from the end: a failure in the first copy is marked 3, and in the last one 1.
        SCOPED_TRACE(copies.end() - std::ranges::find(copies, shed));
        const Route& route = *shed->GetComponent<Route>();
        EXPECT_EQ(&route.Sign->Object(), shed->FindChild("Text"));
        EXPECT_EQ(shed->Rect()->Padding().Left, 4);
        EXPECT_EQ(shed->GetComponent<Image>()->GetSprite().Box->Fill, Color::FromRgb(0x5FB84A, 0.5f));
        const Label& text = *shed->FindChild("Text")->GetComponent<Label>();
        EXPECT_EQ(text.Text(), "Hay");
        EXPECT_EQ(text.Style().Format.Size, 40);
        EXPECT_EQ(text.Style().Ink.Fill, Color::FromRgb(0xFF0000));

        const Route& inner = *shed->FindChild("Yard")->GetComponent<Route>();
        ASSERT_EQ(inner.Stops.size(), 2u);
        // The Hook lies outside Yard, so the name is looked up in the whole template and not just
        // below the route.
        EXPECT_EQ(inner.Stops[0].Place, shed->FindChild("Hook"));
        EXPECT_EQ(inner.Stops[0].Seconds, 2);
        EXPECT_EQ(inner.Stops[1].Place, &inner.Object());
        EXPECT_EQ(inner.Paints.at("hull"), Color::FromRgb(0x5FB84A, 0.5f));
    }
    // Raised on the middle copy alone. Had the copies shared a reference, the Hook or the words of
    // the first would have changed too.
    copies[1]->GetComponent<Route>()->Arrived.Raise("mill");
    EXPECT_THAT(copies[1]->GetComponent<Route>()->Said, ElementsAre("mill"));
    EXPECT_FALSE(copies[1]->FindChild("Hook")->IsActive());
    EXPECT_THAT(copies[0]->GetComponent<Route>()->Said, IsEmpty());
    EXPECT_TRUE(copies[0]->FindChild("Hook")->IsActive());
}

// Preparing reads a template and those that it names or holds as a first copy would, yet starts nothing and leaves
// nothing behind; a mistake anywhere in them is found then, not first in play.
TEST_F(TemplateTest, PreparesWhatItNamesAndHoldsWithoutStartingAnything) {
    Templates().Define("Wagon", R"(<Row name="Wagon" fill="leaf/50"><Route/></Row>)");
    // Gate names another template and Loft holds one in place, so preparing Barn has to follow
    // both ways.
    Templates().Define("Barn", R"(<Box name="Barn"><Box name="Gate"><Route Cart="Wagon"/></Box>
                                    <Box name="Loft"><Route><Cart><Label text="Hay" fontSize="40"/></Cart></Route></Box>
                                  </Box>)");
    const int started = Route::Started;
    Templates().Get("Barn").Prepare();
    // Gives any start that was put off to the next frame the chance to happen before the count is
    // compared.
    RunFrames();
    EXPECT_THAT(TheScene().Roots(), IsEmpty());
    EXPECT_EQ(Route::Started, started);

    const std::vector<Route*> routes = Templates().Get("Barn").Instantiate().GetComponentsInChildren<Route>();
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0]->Cart.Instantiate().GetComponent<Image>()->GetSprite().Box->Fill,
              Color::FromRgb(0x5FB84A, 0.5f));
    EXPECT_EQ(routes[1]->Cart.Instantiate().GetComponent<Label>()->Style().Format.Size, 40);
    RunFrames();
    // Three routes have started: those on Gate and Loft, and the one on the Wagon made from the
    // first cart. The second cart is a label without a route.
    EXPECT_EQ(Route::Started, started + 3);

    // Defining the name again replaces the template. Barn itself has not changed, yet preparing it
    // must read the new Wagon and blame that one's second line.
    Templates().Define("Wagon", "<Row>\n<Box fill='leef'/></Row>");
    EXPECT_THAT([&] { Templates().Get("Barn").Prepare(); },
                testing::ThrowsMessage<TemplateError>("Wagon:2: There is no colour 'leef'."));
    RunFrames();
    // The three roots are the Barn and the two carts made above, so the failed preparation has
    // added none.
    EXPECT_THAT(TheScene().Roots(), testing::SizeIs(3));
}

// A copy built ahead starts nothing until it is given out, whole and under its new parent, as the next copy; it waits
// while parents on another layer get copies of their own, and goes with its holder. Each copy built where none waited
// counts as one built past those ahead.
TEST_F(TemplateTest, GivesOutACopyBuiltAheadWhereItFits) {
    Templates().Define("Crate", R"(<Box name="Crate"><Route/><Label name="Tag" text="Hay"/></Box>)");
    const Template crate = Templates().Get("Crate");
    GameObject& holder = TheScene().Create("Holder");
    // An inactive holder is what keeps the waiting copies from starting.
    holder.SetActive(false);
    const int started = Route::Started;
    crate.BuildAhead(holder);
    crate.BuildAhead(holder);
    RunFrames();
    EXPECT_EQ(crate.CopiesAhead(), 2u);
    EXPECT_EQ(Route::Started, started);

    GameObject& shelf = TheScene().Create("Shelf");
    // The copy at the front was built first, and the same object must be handed out rather than a
    // new one.
    GameObject* const first = holder.Children().front();
    GameObject& taken = crate.Instantiate(&shelf);
    EXPECT_EQ(&taken, first);
    EXPECT_EQ(taken.Parent(), &shelf);
    EXPECT_EQ(taken.Name(), "Crate(Clone)");
    EXPECT_TRUE(taken.FindChild("Tag")->IsActiveInHierarchy());
    // Of the two copies built, just the one given out has started.
    EXPECT_EQ(Route::Started, started + 1);
    EXPECT_EQ(crate.CopiesAhead(), 1u);

    EXPECT_EQ(crate.CopiesBuiltPastAhead(), 0u);

    GameObject& loft = TheScene().Create("Loft");
    // The waiting copy was built under a holder on another layer, so it does not fit here. A new
    // one is built, the waiting count stays at 1 and the count of those built past it rises to 1.
    loft.SetLayer(UiLayer);
    EXPECT_EQ(crate.Instantiate(&loft).Parent(), &loft);
    EXPECT_EQ(crate.CopiesAhead(), 1u);
    EXPECT_EQ(crate.CopiesBuiltPastAhead(), 1u);
    EXPECT_THAT(holder.Children(), testing::SizeIs(1));

    // The last waiting copy is a child of the holder and is destroyed with it, so the next request
    // has to build its own.
    holder.Destroy();
    RunFrames();
    EXPECT_EQ(crate.CopiesAhead(), 0u);
    EXPECT_EQ(crate.Instantiate(&shelf).Parent(), &shelf);
    // One copy was taken from the holder and two were built on demand, which makes three starts.
    EXPECT_EQ(Route::Started, started + 3);
    EXPECT_EQ(crate.CopiesBuiltPastAhead(), 2u);

    // A template for which no copy was built ahead does not count its copies as built past any.
    Templates().Define("Sack", R"(<Box name="Sack"/>)");
    Templates().Get("Sack").Instantiate(&shelf);
    EXPECT_EQ(Templates().Get("Sack").CopiesBuiltPastAhead(), 0u);
}

// Nothing of a mistake is kept: the next copy is told the same, and a check still finds what play lets pass.
TEST_F(TemplateTest, FindsAMistakeAgainInEveryCopyAndInACheck) {
    // The faulty attribute stands a line below its tag, and the message names the line of the
    // attribute, 3, not that of the tag.
    Templates().Define("Leaky", "<Row>\n<Box width='70'/><Box\n fill='leef'/></Row>");
    // The second round would build without an error if the first had stored its half-read result.
    for (int copy = 0; copy < 2; ++copy)
        EXPECT_THAT([&] { Templates().Get("Leaky").Instantiate(); },
                    testing::ThrowsMessage<TemplateError>("Leaky:3: There is no colour 'leef'."));

    Templates().Define("Blank", "<Row>\n<Image sprite='Missing'/></Row>");
    // A missing picture does not stop play: the copy is built and the log tells of it. Checking
    // the same template reports it as a mistake.
    Templates().Get("Blank").Instantiate();
    EXPECT_TRUE(Logged.Saw("There is no picture \"Missing\""));
    EXPECT_THAT(Templates().Check("Blank"), ElementsAre("Blank:2: There is no picture or skin 'Missing'."));
}

TEST_F(TemplateTest, BlamesEachMistakeOnItsLineAndLeavesNothingBehind) {
    // The text under test goes by the name Test. The expected messages are beginnings, so a case
    // pins the line and the main words and leaves the rest open.
    const std::pair<const char*, const char*> cases[] = {
        {"<Row>\n<Box></Row>", "Test:2: "},
        {"<Row>\nwords</Row>", "Test:2: Text belongs"},
        {"<Mask/>", "Test:1: A template starts with an object"},
        {"<Row>\n<Rout/></Row>", "Test:2: There is no component or widget 'Rout'"},
        {"<Row gap='1'\n\n gapp='2'/>", "Test:3: Test has no attribute 'gapp'"},
        {"<Row>\n<Route sing='self'/></Row>", "Test:2: Route has no attribute 'sing'"},
        {"<Row\n gap='wide'/>", "Test:2: 'wide' is not"},
        {"<Row\n padding='1 2 3'/>", "Test:2: '1 2 3' should be 1 or 2 or 4 numbers"},
        {"<Row\n fill='leef'/>", "Test:2: There is no colour 'leef'"},
        {"<Row>\n<Label text='$who'/></Row>", "Test:2: There is no parameter 'who'"},
        {"<Row>\n<Use template='Nothing'/></Row>", "Test:2: There is no template 'Nothing'"},
        {"<Row>\n<Use template='Test'/></Row>", "Test:2: 'Test' uses itself"},
        {"<Sign>\n<Box slot='head'/></Sign>", "Test:2: 'Widgets/Sign' has no slot 'head'"},
        {"<Sign\n target='Post'/>", "Test:2: There is no object 'Post'"},
        {"<Row>\n<Route sign='A'/><Box name='A'/></Row>", "Test:2: A has no "},
        {"<Row>\n<Route sign='A'/><Label name='A'/><Label name='A'/></Row>", "Test:2: Several objects are named 'A'"},
        {"<Row><Route>\n<Stop when='1'/></Route></Row>", "Test:2: Stop has no attribute 'when'"},
        {"<Row with='Route'\n Button.onClick='Sing'/>", "Test:2: Test has no command 'Sing'"},
        {"<Row with='Route'\n Button.onClick='Say'/>", "Test:2: 'Say' takes a "},
    };
    for (const auto& [xml, message] : cases) {
        EXPECT_THAT([&] { Build(xml); }, testing::ThrowsMessage<TemplateError>(StartsWith(message))) << xml;
        // The tree is cleared even when the mistake comes late in the text, which also keeps one
        // case from disturbing the next.
        EXPECT_THAT(TheScene().Roots(), IsEmpty()) << xml;
    }
}

TEST_F(TemplateTest, ChecksForEveryMistakeWithoutRunningAnything) {
    // Lets a plain attribute add a route and speak to it while the template is read. That gives
    // the check below something to find that the markup alone would not show as wrong.
    Templates().Components().AddShorthand("route", [](GameObject& object, const AttributeValue& value) {
        object.AddComponent<Route>().Say(value.Text());
    });
    Templates().Define("Broken", R"(<Row gapp="1">
                                      <Image sprite="Missing"
                                             route="north"/>
                                      <Route><Cart><Box hieght="1"/></Cart></Route>
                                    </Row>)");
    const auto problems = Templates().Check(Templates().Get("Broken"), [](TemplateInspection& copy) {
        for (const Route* route : copy.Root().GetComponentsInChildren<Route>(Inactive::Include))
            if (!route->Said.empty()) copy.Report(copy.WhereIs(*route), "No way " + route->Said[0]);
    });

    EXPECT_THAT(problems, ElementsAre(StartsWith("Broken:1: "), "Broken:2: There is no picture or skin 'Missing'.",
                                      "Broken:3: No way north", StartsWith("Broken:4: ")));
    // A route that started would have logged, and so would a missing picture met in play.
    EXPECT_THAT(Logged.Entries(), IsEmpty());
    EXPECT_THAT(TheScene().Roots(), IsEmpty());
}

// Text that would not read in a window of the usual size is a mistake, in a style or on a label, even to shrink to.
TEST_F(TemplateTest, ReportsTextSmallerThanTheThemesSmallest) {
    // The cases below are set around this value: 20 and 31 lie under it, and 32 itself is still
    // allowed.
    ASSERT_EQ(Templates().GetTheme().SmallestFontSize(), 32);
    Templates().Define("Tiny", R"(<Row>
                                    <Label fontSize="20"/>
                                    <Label style="title" minFontSize="31"/>
                                    <Label fontSize="32" minFontSize="32"/>
                                  </Row>)");
    EXPECT_THAT(Templates().Check(Templates().Get("Tiny"), [](TemplateInspection&) {}),
                ElementsAre(StartsWith("Tiny:2: Text of 20 is smaller than the theme's smallest, 32"),
                            StartsWith("Tiny:3: Text of 31 is smaller")));
}

// A pack of broken files, written before the engine that reads them is made.
struct WithBrokenPack {
    WithBrokenPack() {
        Pack.Write("templates/Gallery/Shelf.xml", "<Row>\n  <Box>\n</Row>");
        Pack.Write("templates/Gallery/Plank.xml",
                   "<Box>\n  <Image sprite=\"flat-leaf\"\n         hieght=\"4\"/>\n</Box>");
        Pack.Write("templates/Gallery/Cart.xml", "<Column>\n  <Use template=\"Gallery/Plank\"/>\n</Column>");
    }

    // Templates read from files are blamed by their full path, unlike those defined from text,
    // which go by their name.
    std::string WhereIn(std::string_view file, int line) const {
        return fmt::format("{}:{}: ", (Pack.Path() / "templates/Gallery" / file).string(), line);
    }

    ScratchFolder Pack;
};

// The order of the bases matters: they are constructed from left to right, so the pack exists and
// is filled before its path goes to the engine. The other way round, the path would be read from
// an object not yet made.
class BrokenTemplateFile : protected WithBrokenPack, public EngineTest {
protected:
    BrokenTemplateFile() : EngineTest({"content", Pack.Path()}) {}
};

TEST_F(BrokenTemplateFile, NamesTheFileAndLineThatHoldTheMistake) {
    const std::pair<const char*, std::string> cases[] = {
        {"Gallery/Shelf", WhereIn("Shelf.xml", 3)},
        {"Gallery/Plank", WhereIn("Plank.xml", 3) + "Image has no attribute 'hieght'"},
        // Reached through another file, the mistake is still blamed on the one that holds it.
        {"Gallery/Cart", WhereIn("Plank.xml", 3) + "Image has no attribute 'hieght'"},
    };
    for (const auto& [key, message] : cases) {
        EXPECT_THAT([&] { Templates().Get(key).Instantiate(); },
                    testing::ThrowsMessage<TemplateError>(StartsWith(message)))
            << key;
        // The check must find the same single mistake, also after an attempt to build has failed.
        EXPECT_THAT(Templates().Check(key), ElementsAre(StartsWith(message))) << key;
        EXPECT_THAT(TheScene().Roots(), IsEmpty()) << key;
    }
}

TEST_F(TemplateTest, FindsNoMistakeInTheGallery) {
    EXPECT_THAT(Templates().Check("Scenes/Gallery"), IsEmpty());
}

TEST(ValueForms, ReadWordsWhereverTheBlanksFall) {
    EXPECT_EQ(ReadVec2("  3   4 "), glm::vec2(3, 4));
    // A single number fills both parts.
    EXPECT_EQ(ReadVec2("7"), glm::vec2(7));
    // The third part is missing from the text and so takes the value passed in, 9.
    EXPECT_EQ(ReadVec3("1 2", 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(ReadCorners(" 1 2  3 4"), glm::vec4(1, 2, 3, 4));
    // Two numbers are the sides and then the top and bottom, so left and right are 4 and the
    // others 8.
    const Insets insets = ReadInsets("4 8");
    EXPECT_EQ(glm::vec4(insets.Left, insets.Top, insets.Right, insets.Bottom), glm::vec4(4, 8, 4, 8));
    // Points count from the bottom left corner, so top is 1 in y and a side that is not named lies
    // in the middle, as x does for "bottom".
    EXPECT_EQ(ReadPoint("top-left"), glm::vec2(0, 1));
    EXPECT_EQ(ReadPoint("bottom"), glm::vec2(0.5f, 0));
    EXPECT_EQ(ReadPoint(" 0.25  0.75"), glm::vec2(0.25f, 0.75f));

    // Taking a word also removes it and the blanks before it from the text, so repeated calls walk
    // to the end, where the word is empty.
    std::string_view rest = "  fill   leaf/50 ";
    EXPECT_EQ(TakeWord(rest), "fill");
    EXPECT_EQ(TakeWord(rest), "leaf/50");
    EXPECT_EQ(TakeWord(rest), "");
}

TEST(ValueForms, SayWhatIsWrongWithAText) {
    // Of two mistakes in one text, the word that is no number comes before the wrong count: "1 2 3
    // 4 x" has five words, but the message is about the x.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { ReadCorners("1 2 3 4 5"); }, "'1 2 3 4 5' should be 1 or 4 numbers."},
        {[] { ReadCorners("1 2 3 4 x"); }, "'x' is not a number."},
        {[] { ReadVec2(" "); }, "' ' should be 1 or 2 numbers."},
        {[] { ReadPoint("top-"); }, "'top-' is no point"},
        {[] { ReadPoint("0.5 0.5 0.5"); }, "'0.5 0.5 0.5' is no point"},
    };
    for (const auto& [read, message] : cases)
        EXPECT_THAT(read, testing::ThrowsMessage<ValueError>(testing::HasSubstr(message)));
}

} // namespace
} // namespace vallowyn
