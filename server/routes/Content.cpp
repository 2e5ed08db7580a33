#include "server/routes/Routes.h"
#include "server/support/Secrets.h"
#include "server/support/Sheets.h"

namespace vallowyn::server {
namespace {

// Sheets are served in the order in which they were written, and so are contexts.
using Document = nlohmann::ordered_json;

constexpr std::string_view EventSheet = "LTEDefinition";
// A community's weeks are dated like the events, so that a pack's weeks run in every season.
constexpr std::string_view WeekSheet = "SocialEventDefinition";
constexpr std::chrono::seconds ClaimPeriod = std::chrono::days(3);

// A season is one run of the pack's events, from its start (Unix seconds) to this close.
const std::string SeasonClose = "season/close";

std::int64_t Seconds(const Document& event, const char* key) {
    return event.contains(key) && event[key].is_number_integer() ? event[key].get<std::int64_t>() : 0;
}

// A sheet that is not a list is served as it is, for the game to report.
Document Events(const ContentPack::Sheet* sheet) {
    Document events = sheet ? Document::parse(sheet->Text, nullptr, false) : Document();
    return events.is_array() ? events : Document::array();
}

std::optional<std::string> DatedEvents(World& world, std::string_view type, const ContentPack::Sheet& sheet) {
    if ((type != EventSheet && type != WeekSheet) || !world.Setup.Content->RelativeEventTimes) return std::nullopt;
    Document events = Events(&sheet);
    if (events.empty()) return std::nullopt;

    const std::int64_t start = EventTimesFrom(world);
    for (Document& event : events) {
        if (!event.is_object()) continue;
        event["starts_at"] = start + Seconds(event, "starts_at");
        if (Seconds(event, "ends_at") > 0) event["ends_at"] = start + Seconds(event, "ends_at");
    }
    return events.dump();
}

bool HaveAllEventsEnded(World& world) {
    const ContentPack& pack = *world.Setup.Content;
    const std::int64_t elapsed = world.NowInSeconds() - world.Recall(SeasonStart).value_or(0);
    bool hasEvents = false;
    for (const ContentPack::Context& context : pack.Contexts()) {
        for (const Document& event : Events(pack.Find(context.Id, EventSheet))) {
            const std::int64_t end = Seconds(event, "ends_at");
            if (end <= 0 || end > elapsed) return false;
            hasEvents = true;
        }
    }
    return hasEvents;
}

// Rewards are claimed after the end, and only while the old dates stand. So the days to claim them count from the
// first login after the end, and a player who was away for a month still finds them.
void RenewSeason(World& world) {
    if (!world.Setup.Content->RelativeEventTimes || !HaveAllEventsEnded(world)) return;
    const std::int64_t close = world.Recall(SeasonClose).value_or(0);
    if (close == 0) {
        world.Remember(SeasonClose, world.NowInSeconds() + ClaimPeriod.count());
    } else if (world.NowInSeconds() >= close) {
        OpenSeason(world);
    }
}

// The language that the player asked for at the login, as the game names it ("fr_FR"); empty when it names none.
std::string Language(const Json& body) {
    const Json& language = Loosely(body, "language");
    return language.is_string() ? language.get<std::string>() : std::string();
}

Response Login(Call& call) {
    RenewSeason(call);

    // A sheet that the pack holds in the player's language is listed in its place, under a name of its own, so that a
    // new language is downloaded once and an old one is not taken from the cache. So are the context's own texts, its
    // loading tips, which the game shows before any sheet has loaded.
    const std::string language = Language(call.Body);
    Document contexts = Document::object();
    for (const ContentPack::Context& context : call.Setup.Content->Contexts()) {
        Json manifests = Json::object();
        for (const auto& [type, written] : context.Sheets) {
            const ContentPack::Sheet* translated = context.Translated(type, language);
            const ContentPack::Sheet& sheet = translated ? *translated : written;
            const auto dated = DatedEvents(call, type, sheet);
            const std::string file = translated ? type + "." + language : type;
            Json& entry = manifests[type];
            entry["Id"] = type;
            entry["Hash"] = dated ? Digest(*dated) : sheet.Hash;
            entry["Url"] = call.Origin + "/content/" + context.Id + "/" + file + ".json";
        }
        Document definition = Document::parse(context.DefinitionIn(language));
        definition["Index"] = contexts.size();
        definition["Manifests"] = manifests;
        contexts[context.Id] = std::move(definition);
    }

    Document envelope{{"ResponseCode", "Ok"}};
    envelope["Response"]["Contexts"] = std::move(contexts);
    return {.Body = envelope.dump()};
}

Response ServeSheet(Call& call) {
    constexpr std::string_view extension = ".json";
    std::string_view type = call.Arguments[1];
    Require(type.ends_with(extension), Refused::NotFound, "SheetNotFound");
    type.remove_suffix(extension.size());

    // "<Type>.<language>" is the sheet in that language.
    std::string_view language;
    if (const std::size_t dot = type.find('.'); dot != std::string_view::npos) {
        language = type.substr(dot + 1);
        type = type.substr(0, dot);
    }
    const ContentPack& pack = *call.Setup.Content;
    const ContentPack::Sheet* sheet =
        language.empty() ? pack.Find(call.Arguments[0], type) : pack.FindTranslated(call.Arguments[0], type, language);
    if (!sheet) throw Refusal(Refused::NotFound, "SheetNotFound");
    return {.Body = DatedEvents(call, type, *sheet).value_or(sheet->Text)};
}

} // namespace

void OpenSeason(World& world) {
    world.Remember(SeasonStart, world.NowInSeconds());
    world.Remember(SeasonClose, 0);
    ForgetClaimedHeadStarts(world);
}

void AddContentRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/player/login", Access::SignedIn, Login});
    routes.push_back({"GET", "/content/*/*", Access::Anyone, ServeSheet});
}

} // namespace vallowyn::server
