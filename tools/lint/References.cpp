// References: every text key, picture and sound that data or templates name, and every binding path.
#include <algorithm>
#include <fstream>
#include <map>
#include <ranges>
#include <regex>
#include <set>

#include "base/reflect/FieldTable.h"
#include "base/reflect/TypeInfo.h"
#include "contracts/GameSheets.h"
#include "contracts/animals/AnimalAbility.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/island/Boost.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/island/Upgrade.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "contracts/narrative/StoryKey.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskPoolDefinitions.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardString.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"
#include "engine/Engine.h"
#include "engine/content/ContentCatalog.h"
#include "engine/templates/TemplateLibrary.h"
#include "lint/Checks.h"
#include "progression/player/PlayerConditions.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/mvvm/BindingCheck.h"
#include "ui/shell/DialogPopUp.h"

namespace vallowyn::lint {
namespace {

// The regex is built once and shared, and callers may keep a reference to it, as the iterator in
// CheckTexts does while it runs. A match is as long as it can be: "LOC_A_1-x" yields LOC_A_1, and
// a bare "LOC_" yields nothing, since one more character must follow.
const std::regex& LocalizationKey() {
    static const std::regex key("LOC_[A-Za-z0-9_]+");
    return key;
}

// The kind of asset that a member of this name holds, if it holds one. Sheets spell names either way.
std::optional<ContentKind> AssetKindOf(std::string_view member) {
    // Folding drops underscores and case, so "CardBorder" and "card_border" are tested as the same
    // "cardborder".
    const std::string name = FoldedName(member);
    const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
    // The order of these tests decides names that fit several. "icon_template" is a template,
    // because this test comes before the one for pictures.
    if (has("template") || has("prefab")) return ContentKind::Template;
    if (has("sfx") || has("audio")) return ContentKind::Sound;
    // This must stand before the picture test: "icon_mapping" contains "icon" but holds no picture
    // name. "audio_mapping" does not get here, as the test for sounds has already taken it.
    if (has("mapping")) return std::nullopt;
    // The first six parts may stand anywhere in the name, while the last three names must match
    // whole, so "cardbackgroundcolor" is no picture.
    if (has("icon") || has("artasset") || has("artpath") || has("image") || has("banner") ||
        name == "backgroundframe" || name == "cardbackground" || name == "cardborder") {
        return ContentKind::Picture;
    }
    return std::nullopt;
}

// The four spellings are compared exactly, without FoldedName, so a member spelled in another way
// is not read as a condition.
bool IsCondition(std::string_view member) {
    return member == "player_condition" || member == "player_conditions" || member == "PlayerCondition" ||
           member == "PlayerConditions";
}

// What one context's data refers to, and where.
class Referrals {
public:
    // The findings and the catalog are kept by reference and must outlive this object. The
    // context's Data is dereferenced at once, so CheckReferences builds this after its test for a
    // playable context.
    Referrals(Findings& findings, const PackContext& context, ContentCatalog& catalog)
        : _findings(findings), _catalog(catalog), _targets(RewardTargets::Of(*context.Data)) {
        for (const auto& [id, tab] : context.Data->GetDefinitions<LocalizationDefinition>()) {
            for (const auto& item : tab->Items) _texts.insert(item->Id);
        }
        for (const auto& [id, tab] : context.Data->GetDefinitions<ContentResolutionDefinition>()) {
            // Where two items share an id, emplace keeps the content that was met first.
            for (const auto& item : tab->Items) _assets.emplace(item->Id, item->Content);
        }
    }

    // True for an id of the localization, whether or not it starts with LOC_; CheckAnimalKinds
    // relies on that for kinds written as plain ids.
    bool HasText(const std::string& key) const { return _texts.contains(key); }

    // Keys are searched for anywhere in the text, so one inside a sentence, a JSON piece or an XML
    // line is found too. A missing key is reported once for each time it occurs.
    void CheckTexts(const std::string& text, const std::string& file, const std::string& place) {
        for (std::sregex_iterator key(text.begin(), text.end(), LocalizationKey()), end; key != end; ++key) {
            if (HasText(key->str())) continue;
            _findings.Add(
                file, place,
                fmt::format("the text key {} is not in the localization; the player would see the key", key->str()));
        }
    }

    // A name is first translated through the content resolution, and that result is what the
    // catalog must hold. With "barn" resolved to "barn_v2", only "barn_v2" is looked up and quoted
    // in the finding. The translation is a single step: "barn_v2" is not resolved again.
    void CheckAsset(ContentKind kind, const std::string& name, const std::string& file, const std::string& place) {
        // An empty name means that no asset is set, which is allowed.
        if (name.empty()) return;
        const auto resolved = _assets.find(name);
        const std::string& key = resolved == _assets.end() ? name : resolved->second;
        if (_catalog.Contains(kind, key)) return;
        // Art may be a whole template rather than one picture, as a plant's stages are.
        if (kind == ContentKind::Picture && _catalog.Contains(ContentKind::Template, key)) return;
        // The kind's number is the index into this array, so the order here must follow that of
        // ContentKind, and a new kind needs its own word.
        constexpr const char* kinds[] = {"picture", "template", "sound"};
        _findings.Add(file, place,
                      fmt::format("the {} \"{}\" is neither in the content catalog nor in the pack's files, so a "
                                  "placeholder or silence takes its place",
                                  kinds[static_cast<int>(kind)], key));
    }

    // Each entry of a reward: readable, naming something that exists, and taking when the member is a price.
    void CheckReward(const std::string& text, std::string_view member, const std::string& file,
                     const std::string& place) {
        // An empty reward is one that is not set, which is no finding.
        if (text.empty()) return;
        // The member's name alone tells a price from a reward: "UnlockCost" and "unlock_cost" both
        // fold to a name with "cost" in it.
        const bool isPrice = FoldedName(member).find("cost") != std::string::npos;
        for (const Reward& reward : RewardString(text).ToList()) {
            // An entry that cannot be read is left to the test for NotSupported below, which
            // explains the format instead of the direction.
            if (isPrice && reward.Action == RewardAction::Grant && reward.Type != RewardType::NotSupported) {
                _findings.Add(file, place,
                              "a price is a revoke (RR:R:...): written as a grant, it pays the player for the "
                              "action, as often as it is taken");
            }
            // The wording follows the direction. A quantity of -5 under a cost member, or in any
            // revoke, is reported as paying the player; -5 in a grant elsewhere is reported as
            // taking from the player.
            if (reward.Quantity < 0) {
                _findings.Add(file, place,
                              isPrice || reward.Action == RewardAction::Revoke
                                  ? "a price takes an amount above 0: a revoke of a negative amount pays the player, "
                                    "as often as it is taken"
                                  : "a reward gives an amount above 0: a grant of a negative amount takes from the "
                                    "player");
            }
            // The checks below need a type that was read, so this entry ends here. The entries
            // after it are still checked.
            if (reward.Type == RewardType::NotSupported) {
                _findings.Add(file, place,
                              "a reward entry cannot be read, and is never granted; an entry is "
                              "RR:<G or R>:<type>:<id>:<quantity>, so an id holds no \":\" and a story key is "
                              "\"chain#message\"");
                continue;
            }
            // This does not end the entry: an animal that does not exist is reported by the next
            // check as well.
            if (reward.Type == RewardType::AnimalStatus && reward.Action == RewardAction::Grant) {
                _findings.Add(file, place,
                              "animals are collected through cards, not through a status reward, which skips "
                              "their reveal and their collection");
            }
            // Missing returns a description of what the reward names in vain, or nothing when the
            // target exists in this context's data.
            if (const std::optional<std::string> missing = _targets.Missing(reward)) {
                _findings.Add(
                    file, place,
                    fmt::format("the reward names {}, which does not exist, so the game refuses it", *missing));
            }
        }
    }

    // Conditions are pieces joined by "&", each a JSON object; one that cannot be read is never met.
    void CheckConditions(const std::string& text, const std::string& file, const std::string& place) {
        // An empty text sets no condition, so nothing is guarded and nothing is reported.
        if (text.empty()) return;
        // The text is cut at each "&", even at one inside a JSON string, so such a condition falls
        // into two pieces that are parsed apart. The pieces are views into the text and copy
        // nothing. "a&&b" gives an empty piece in the middle, which is parsed like the others.
        for (const std::string_view piece : std::views::split(text, '&') | std::views::transform([](auto range) {
                                                return std::string_view(range.begin(), range.end());
                                            })) {
            if (PlayerConditions::Parse(piece)) continue;
            _findings.Add(file, place,
                          fmt::format("the condition {} cannot be read, so it is never met and what it guards stays "
                                      "locked; a piece is a JSON object with ConditionType and Operator, and holds "
                                      "no \"&\"",
                                      piece));
        }
    }

    // Every text, reward, condition and asset name among the values of a sheet.
    void Check(const SheetValue& value, const std::string& file) {
        // Numbers, objects and lists are passed over here, as is a value without a known type. One
        // string may go through several of the checks below, since each has its own test.
        if (!value.Type || !value.Json.IsString()) return;
        const std::string& text = value.Json.AsString();
        CheckTexts(text, file, value.Path);
        // A reward is known by its declared type, not by its member's name; the name is passed on
        // so that CheckReward can tell a price.
        if (value.Type->Id && *value.Type->Id == typeid(RewardString))
            CheckReward(text, value.Member, file, value.Path);
        // Conditions are known by the member's name, unlike rewards.
        if (IsCondition(value.Member)) CheckConditions(text, file, value.Path);
        // The name alone is not enough: under a name such as "icon", a value whose type is of
        // another kind than String is not looked up as an asset.
        if (const auto kind = AssetKindOf(value.Member); kind && value.Type->Kind == TypeKind::String) {
            CheckAsset(*kind, text, file, value.Path);
        }
    }

private:
    // Findings and catalog belong to the caller; the members below them are this object's own,
    // filled once in the constructor.
    Findings& _findings;
    ContentCatalog& _catalog;
    RewardTargets _targets;
    std::set<std::string, std::less<>> _texts;
    // From the id that data uses to the name that the catalog is asked for. An id without an entry
    // stands for itself.
    std::map<std::string, std::string, std::less<>> _assets;
};

// Each line of each template, for the text keys that it names.
void CheckTemplateTexts(Referrals& referrals, Engine& engine) {
    // The files are read as plain lines, not as XML, so a key counts wherever it stands, in a
    // comment too, and a template that does not parse is still searched.
    for (const std::filesystem::path& pack : engine.GetContent().Packs()) {
        const std::filesystem::path folder = pack / "templates";
        // A pack need not have templates, and the iterator below would throw on a folder that does
        // not exist.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".xml") continue;
            std::ifstream file(entry.path());
            // The finding names the file relative to its pack and with forward slashes, so it
            // reads the same on every platform.
            const std::string name = std::filesystem::relative(entry.path(), pack).generic_string();
            int number = 0;
            for (std::string line; std::getline(file, line);)
                referrals.CheckTexts(line, name, fmt::format("line {}", ++number));
        }
    }
}

// One takes the member's text whole, commas included; List splits it at the commas. A list linked
// as One would look up "a,b" as a single id.
enum class Ids { One, List };

// Each id that a definition's member names, one or a list, is that of a definition of the type that it stands for.
template <class To, class From>
void Link(Report& report, std::string_view member, std::string_view kind, std::string From::* field,
          Ids ids = Ids::One) {
    // To is the type that the ids must belong to, From the type whose rows hold them in the given
    // field. For a list "a,b" where only "a" exists, one finding names "b". The kind is used just
    // for the wording, and the member for the place.
    const auto targets = report.Context().Data->GetDefinitions<To>();
    for (const auto& from : report.Context().Rows<From>()) {
        const std::string& text = (*from).*field;
        const auto named = ids == Ids::List ? DataHelper::ParseCommaSeparated(text) : std::vector<std::string>{text};
        for (const std::string& id : named) {
            // An empty id is a link that is not set, which is allowed.
            if (id.empty() || targets.contains(id)) continue;
            report.On(*from, member, fmt::format("\"{}\" is no {}, so what it names is never found", id, kind));
        }
    }
}

// Each sound that a component of a template plays, as the template sets it: one that is not there plays as silence.
void CheckTemplateSounds(Engine& engine, Findings& findings) {
    // The sounds are read from the components that the library builds, not from the XML text, so a
    // value is judged as the component holds it. The library calls inspect with a copy of the
    // template.
    TemplateLibrary& library = engine.GetTemplates();
    const ContentCatalog& catalog = engine.GetContent();
    const auto inspect = [&](TemplateInspection& copy) {
        // Inactive components count too, since they may be switched on later and play their sounds
        // then.
        for (Component* component : copy.Root().GetComponentsInChildren<Component>(Inactive::Include)) {
            const ValueRef record = ValueRef::Of(*component).Resolve();
            // Fields are listed through the type's table, so a component without one has nothing
            // to go through here.
            if (!record || !record.Type().Table) continue;
            for (const FieldInfo& field : record.Type().Table().All()) {
                // Types are compared by address, which works because TypeOf returns a reference to
                // the one description of a type.
                if (field.Type != &TypeOf<AudioEvent>()) continue;
                const auto* sound = Member(field, record.Address()).Data().As<AudioEvent>();
                // An empty name means that no sound is set. The name is looked up as it stands,
                // without the content resolution that CheckAsset applies, because this check runs
                // outside any context.
                if (!sound || sound->Name.empty() || catalog.Contains(ContentKind::Sound, sound->Name)) continue;
                const SourceLine where = copy.WhereIs(*component);
                // When the source of a component is not known, the finding is filed under
                // "templates" instead of a file.
                findings.Add(where.File ? *where.File : "templates", fmt::format("line {}", where.Line),
                             fmt::format("the sound \"{}\" is neither in the content catalog nor in the pack's "
                                         "files, so silence takes its place",
                                         sound->Name));
            }
        }
    };
    for (const std::string& key : library.Keys()) {
        // A template that cannot be read is reported with the other problems of templates.
        try {
            // The try block stands inside the loop, so one unreadable template does not keep the
            // rest from being checked. Only TemplateError is caught; other exceptions pass on to
            // the caller.
            library.Check(library.Get(key), inspect);
        } catch (const TemplateError&) {
        }
    }
}

// An animal's kind stands on its card and in its top level's line in the player's language, so it names a text. A
// text key without a text is reported with every other key.
void CheckAnimalKinds(Report& report, const Referrals& referrals) {
    for (const auto& animal : report.Context().Rows<AnimalDefinition>()) {
        const std::string& kind = animal->Type;
        // A kind may be the id of a text without the LOC_ prefix, and that passes. "Bird" is
        // reported only if the localization has no item "Bird".
        if (kind.empty() || kind.starts_with("LOC_") || referrals.HasText(kind)) continue;
        report.On(*animal, "type",
                  fmt::format("\"{}\" names no text: the card shows the text that a kind names, in the player's "
                              "language, so every player would read this word as it is written here",
                              kind));
    }
}

// In each call the first type is the one looked up and the second the one that holds the id. The
// member is given in its snake-case spelling, and the report changes it to the one that the row
// uses.
void CheckIdLinks(Report& report) {
    using P = PlantableDefinition;
    // A member that holds several ids needs Ids::List, as here; the default looks up the whole
    // text as one id.
    Link<GeneratorDefinition, P>(report, "generator_ids", "generator", &P::GeneratorIds, Ids::List);
    Link<GeneratorModifierDefinition, P>(report, "modifier", "generator modifier", &P::Modifier);
    Link<BiomeDefinition, P>(report, "biome_id", "biome", &P::BiomeId);
    Link<PlantableDefinition, NodeDefinition>(report, "plantable_id", "plantable", &NodeDefinition::PlantableId);
    Link<AnimalDefinition, NodeDefinition>(report, "animal_id", "animal", &NodeDefinition::AnimalId);
    Link<NodeDefinition, ZoneDefinition>(report, "node_ids", "node", &ZoneDefinition::NodeIds, Ids::List);
    Link<NodeGroupDefinition, ZoneDefinition>(report, "node_group_ids", "node group", &ZoneDefinition::NodeGroupIds,
                                              Ids::List);
    Link<NodeDefinition, NodeGroupDefinition>(report, "node_ids", "node", &NodeGroupDefinition::NodeIds, Ids::List);
    Link<NodeDefinition, SetPieceDefinition>(report, "node_id", "node", &SetPieceDefinition::NodeId);
    Link<TaskChainDefinition, SetPieceDefinition>(report, "task_chain_id", "task chain",
                                                  &SetPieceDefinition::TaskChainId);
    using G = SetPieceGroupDefinition;
    Link<SetPieceDefinition, G>(report, "set_piece_ids", "set piece", &G::SetPieceIds, Ids::List);
    // The entry pieces are looked up among all set pieces; that they also belong to the group's
    // own list is not tested here.
    Link<SetPieceDefinition, G>(report, "entry_set_piece_ids", "set piece", &G::EntrySetPieceIds, Ids::List);
    Link<NodeGroupDefinition, G>(report, "node_group_id", "node group", &G::NodeGroupId);
    Link<RarityDefinition, MergeObjectDefinition>(report, "rarity_id", "rarity", &MergeObjectDefinition::RarityId);
    using A = AnimalDefinition;
    Link<AnimalAbilityDefinition, A>(report, "ability_id", "animal ability", &A::AbilityId);
    Link<AnimalAbilityModifierDefinition, A>(report, "ability_modifier_id", "ability ladder", &A::AbilityModifierId);
    Link<DialogPoolDefinition, A>(report, "dialog_pool_definition_id", "dialog pool", &A::DialogPoolDefinitionId);
    Link<MergeObjectDefinition, A>(report, "merge_object_id", "merge object", &A::MergeObjectId);
    using U = UpgradeDefinition;
    Link<UpgradeChainDefinition, U>(report, "upgrade_chain", "upgrade chain", &U::UpgradeChain);
    Link<BoostDefinition, U>(report, "boost_id", "boost", &U::BoostId);
    Link<GeneratorDefinition, U>(report, "generator_id", "generator", &U::GeneratorId);
    Link<PlantableDefinition, U>(report, "plantable_id", "plantable", &U::PlantableId);
    Link<AnimalDefinition, TaskPoolDefinition>(report, "animal_id", "animal", &TaskPoolDefinition::AnimalId);
    Link<ResourceDefinition, LTEDefinition>(report, "leaderboard_resource_id", "resource",
                                            &LTEDefinition::LeaderboardResourceId);
    // The host of an event is the id of an animal, although the member's name does not say so.
    Link<AnimalDefinition, LTEDefinition>(report, "host", "animal", &LTEDefinition::Host);
    Link<BoostDefinition, TovrelConfigurationDefinition>(report, "boost_id", "boost",
                                                         &TovrelConfigurationDefinition::BoostId);
    Link<BoostDefinition, ConfigurationDefinition>(report, "empty_plantable_boost_id", "boost",
                                                   &ConfigurationDefinition::EmptyPlantableBoostId);
}

} // namespace

// Runs for one context at a time. The texts and assets are gathered first, since the walks, the
// templates and the code's keys are all held against this context's localization. The same
// template key may therefore be reported for one context and not for another.
void CheckReferences(Report& report, Engine& engine, const std::vector<std::string>& codeTextKeys) {
    const PackContext& context = report.Context();
    if (!context.IsPlayable()) return;
    Findings& findings = report.Findings();
    Referrals referrals(findings, context, engine.GetContent());
    // The walk starts from this place, so each finding in the context's own row begins with its
    // row number and key.
    const std::string place = fmt::format("[{}] \"{}\"", context.Row, context.Key);
    // The context's own definition is a row of the contexts file and no sheet, so it is walked
    // apart from the sheets below.
    WalkValue(context.Json, TypeOf<GameContextDefinition>(), place, "",
              [&](const SheetValue& value) { referrals.Check(value, Pack::ContextsFile); });
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        const SheetFile* sheet = context.Sheet(type.Name);
        // A context need not have a sheet of each type; the ones it lacks are skipped here.
        if (sheet) WalkSheet(*sheet, [&](const SheetValue& value) { referrals.Check(value, sheet->File); });
    }
    CheckTemplateTexts(referrals, engine);
    // These keys come from code and have no place in the data, so they are reported on the
    // localization sheet, where the text has to be added.
    for (const std::string& key : codeTextKeys) {
        if (referrals.HasText(key)) continue;
        report.OnSheet<LocalizationDefinition>(fmt::format(
            "the game's code shows the text {}, which is not localized; the player would see the key", key));
    }
    for (const DialogButtons button : EnumValues<DialogButtons>()) {
        // None stands for no button and so needs no label.
        if (button == DialogButtons::None || referrals.HasText(DialogButtonLabel(button))) continue;
        report.OnSheet<LocalizationDefinition>(fmt::format(
            "every dialog button has a label, {}; without it the button shows its key", DialogButtonLabel(button)));
    }
    CheckAnimalKinds(report, referrals);
    CheckIdLinks(report);
}

// Takes no context, because sounds and template problems do not depend on one; the text keys of
// templates do, and are checked in CheckReferences.
void CheckTemplates(Engine& engine, Findings& findings) {
    CheckTemplateSounds(engine, findings);
    // Each problem comes as "file:line: problem".
    static const std::regex located(R"(^(.*?):(\d+): (.*)$)");
    // The file part is matched as short as possible but must be followed by a colon, digits, a
    // colon and a space. "C:/a.xml:12: bad" thus splits into "C:/a.xml", 12 and "bad", and the
    // drive's colon does not cut it.
    for (const std::string& problem : CheckAllTemplates(engine.GetTemplates())) {
        std::smatch parts;
        if (std::regex_match(problem, parts, located)) {
            findings.Add(parts[1], fmt::format("line {}", parts[2].str()), parts[3]);
        } else {
            // A problem without a file and line in front is kept whole, so it is not lost.
            findings.Add("templates", "", problem);
        }
    }
}

} // namespace vallowyn::lint
