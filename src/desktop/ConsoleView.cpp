/*
 * Turns the debug console's state into ImGui windows anew on every call, and passes clicks and
 * edits straight back to the console or its option containers. DrawConsoleWindows decides which
 * windows appear; the panel goes on to DrawContainer and DrawValue for options, and to DrawLog for
 * the log. Option values are not cached here: they are read as text before a widget is drawn and
 * written as text when it changes. The calls need a current ImGui context with a frame begun,
 * while StyleConsole needs only the context.
 */
#include "desktop/ConsoleView.h"

#include <array>
#include <string>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "base/reflect/Enum.h"
#include "devtools/console/DebugConsole.h"

namespace vallowyn {
namespace {

// Takes red from the top byte, green from the middle and blue from the low one, and scales 0 to
// 255 down to 0 to 1. So 0xB07A10 gives 176, 122 and 16, or about 0.69, 0.48 and 0.06.
ImVec4 Rgb(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, alpha};
}

const ImVec4 Ink = Rgb(0x4A3728);
const ImVec4 Alert = Rgb(0xEE3B4C);
const ImVec4 Gold = Rgb(0xB07A10);

// The option's type picks the widget, and whatever the widget yields goes back to the container as
// text, so SetValueText is the one way a value changes here. Numbers without a range, and kinds
// without a case of their own, leave the switch and end at the text field.
void DrawValue(OptionContainer& container, const OptionInfo& option) {
    const std::string label = std::string(option.Name);
    const std::string text = container.ValueText(option.Name).value_or("");
    if (option.IsReadOnly) {
        // The value goes through "%s" because ImGui would otherwise read a percent sign in it as
        // formatting.
        ImGui::LabelText(label.c_str(), "%s", text.c_str());
        return;
    }
    // Looked up only after the read-only return, as the result is dereferenced without a check.
    const TypeInfo& type = *container.ValueType(option.Name);
    switch (type.Kind) {
    case TypeKind::Bool: {
        bool isOn = text == "true";
        if (ImGui::Checkbox(label.c_str(), &isOn)) container.SetValueText(option.Name, isOn ? "true" : "false");
        return;
    }
    case TypeKind::Enum: {
        // EndCombo may be called only when BeginCombo returned true, so a closed list has to leave
        // here.
        if (!ImGui::BeginCombo(label.c_str(), text.c_str())) return;
        for (const EnumTable::Entry& entry : type.Names().Entries()) {
            const std::string name(entry.Name);
            // The comparison with the current text marks the chosen entry; a click sends the
            // entry's name, not its number.
            if (ImGui::Selectable(name.c_str(), name == text)) container.SetValueText(option.Name, name);
        }
        ImGui::EndCombo();
        return;
    }
    case TypeKind::Integer:
        if (option.Range) {
            int number = std::stoi(text.empty() ? "0" : text);
            // The range's ends are cut to whole numbers: a range of 0.5 to 9.9 would slide from 0
            // to 9.
            if (ImGui::SliderInt(label.c_str(), &number, int(option.Range->Minimum), int(option.Range->Maximum)))
                container.SetValueText(option.Name, std::to_string(number));
            return;
        }
        break;
    case TypeKind::Float:
    case TypeKind::Double:
        if (option.Range) {
            float number = text.empty() ? 0.0F : std::stof(text);
            // The slider works in float for doubles too, and to_string writes six decimals, so
            // 0.25 is stored as "0.250000".
            if (ImGui::SliderFloat(label.c_str(), &number, float(option.Range->Minimum), float(option.Range->Maximum)))
                container.SetValueText(option.Name, std::to_string(number));
            return;
        }
        break;
    default: break;
    }
    std::string edited = text;
    // InputText returns true on every edit, not just at the end of typing, so the container is
    // handed half-typed text as well.
    if (ImGui::InputText(label.c_str(), &edited)) container.SetValueText(option.Name, edited);
}

// Options under their category's header, in the order of the tab's description; those without one come first.
void DrawContainer(OptionContainer& container) {
    // ImGui puts a label to the right of its widget; the width left over is for the option names.
    ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.45F);
    std::string_view shownCategory;
    bool isOpen = true;
    for (const OptionInfo& option : container.Options()) {
        // A header is drawn wherever the category differs from that of the option before, so
        // options of one category must stand together. With none, none, Audio, Audio, Video, the
        // first two get no header, as shownCategory starts empty, and two headers follow.
        if (option.Category != shownCategory) {
            shownCategory = option.Category;
            isOpen = shownCategory.empty() ||
                     ImGui::CollapsingHeader(std::string(shownCategory).c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        }
        // Has to come before PushID, or a closed category would leave identifiers on ImGui's stack
        // without their PopID.
        if (!isOpen) continue;
        // Given as a begin and an end, since a string_view need not end in a zero byte.
        ImGui::PushID(option.Name.data(), option.Name.data() + option.Name.size());
        if (option.IsButton) {
            if (ImGui::Button(std::string(option.Name).c_str())) container.Press(option.Name);
        } else {
            DrawValue(container, option);
        }
        ImGui::PopID();
    }
    ImGui::PopItemWidth();
}

// The choice in the list is an index that is cast to LogSeverity, so Levels must keep the order
// and the numbering of that enum. The caller owns least, which lets the choice outlast the frame.
void DrawLog(DebugConsole& console, int& least) {
    constexpr std::array<const char*, 3> Levels{"Everything", "Warnings and errors", "Errors"};
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 12);
    ImGui::Combo("Show", &least, Levels.data(), int(Levels.size()));
    ImGui::SameLine();
    // Runs before the lines are fetched below, so the loop holds no pointers from before the
    // clearing.
    if (ImGui::Button("Clear")) console.Log().Clear();
    ImGui::BeginChild("Lines", {0, 0}, true);
    for (const LogEntry* line : console.Log().Lines(static_cast<LogSeverity>(least))) {
        const ImVec4 colour = line->Severity == LogSeverity::Error     ? Alert
                              : line->Severity == LogSeverity::Warning ? Gold
                                                                       : Ink;
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        ImGui::TextWrapped("%s", line->Text.c_str());
        ImGui::PopStyleColor();
    }
    // Follows new lines only while the view is already at the bottom; someone who has scrolled up
    // to read stays where they are.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
    // ImGui wants EndChild after BeginChild whatever that returned, unlike the tab and combo
    // calls, whose End goes with a true result.
    ImGui::EndChild();
}

void DrawPanel(DebugConsole& console, ConsoleViewState& state) {
    const ImGuiViewport& screen = *ImGui::GetMainViewport();
    // The position and size count only until ImGui has settings for this window, so a panel that
    // was moved stays put. The margin is 16 on either side: a work area 1280 wide gives a panel of
    // 1248.
    ImGui::SetNextWindowPos({screen.WorkPos.x + 16, screen.WorkPos.y + 16}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({screen.WorkSize.x - 32, screen.WorkSize.y * 0.7F}, ImGuiCond_FirstUseEver);
    bool isOpen = true;
    if (ImGui::Begin("Debug console", &isOpen)) {
        if (ImGui::Button("Report a problem")) console.ShowReportSheet("");
        if (!console.LastSubmission().empty()) ImGui::TextWrapped("%s", console.LastSubmission().c_str());
        if (ImGui::BeginTabBar("Tabs")) {
            for (OptionContainer* container : console.Options().Allowed()) {
                // True just for the selected tab, so the options of the other containers are not
                // read in this frame.
                if (!ImGui::BeginTabItem(std::string(container->Title()).c_str())) continue;
                // The options scroll in a child window of their own, which keeps the tab bar in
                // sight.
                ImGui::BeginChild("Options");
                DrawContainer(*container);
                ImGui::EndChild();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Log")) {
                DrawLog(console, state.LeastShownSeverity);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    // Outside the if, because End must match Begin even when the window is collapsed and Begin
    // returns false.
    ImGui::End();
    // The window's close button only clears isOpen; the console is told once the window is
    // finished.
    if (!isOpen) console.HidePanel();
}

// In the middle of the window as it appears, and again whenever the window changes its size, so that a sheet that a
// failed start opened does not stay where the smaller or narrower window had it, partly off the screen.
void DrawReportSheet(DebugConsole& console, BugReport& report, ConsoleViewState& state) {
    const ImGuiViewport& screen = *ImGui::GetMainViewport();
    // The remembered size starts at 0 by 0, so the first sheet counts as resized. It is updated
    // only while a sheet is drawn, so a change of size between two sheets is noticed when the
    // second opens.
    const bool isResized =
        screen.WorkSize.x != state.ReportPlacedInWidth || screen.WorkSize.y != state.ReportPlacedInHeight;
    state.ReportPlacedInWidth = screen.WorkSize.x;
    state.ReportPlacedInHeight = screen.WorkSize.y;
    const ImGuiCond placing = isResized ? ImGuiCond_Always : ImGuiCond_Appearing;
    // The pivot of a half sets the sheet's middle, not its corner, on that point.
    ImGui::SetNextWindowPos({screen.WorkPos.x + screen.WorkSize.x / 2, screen.WorkPos.y + screen.WorkSize.y / 2},
                            placing, {0.5F, 0.5F});
    // A height of 0 lets ImGui fit the sheet to its contents; a work area 1000 wide gives a width
    // of 850.
    ImGui::SetNextWindowSize({screen.WorkSize.x * 0.85F, 0}, placing);
    if (ImGui::Begin("Report a problem", nullptr, ImGuiWindowFlags_NoCollapse)) {
        ImGui::TextWrapped("What happened? The report is kept in your profile folder, with a picture of the screen.");
        // Applies to the next widget, so it must stay right before the description field. Asking
        // on later frames too would keep pulling the focus back from the buttons.
        if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
        ImGui::InputTextMultiline("##Description", &report.UserDescription, {-1, ImGui::GetFontSize() * 8});
        // Either format must take exactly one string, since both share the argument that follows.
        ImGui::Text(report.Screenshot ? "The screen was taken at %s." : "No picture of the screen (%s).",
                    report.TakenAt.c_str());
        // The buttons come after the last use of report, so nothing here reads it once it has been
        // sent or cancelled.
        if (ImGui::Button("Send")) console.SubmitReport();
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) console.CancelReport();
    }
    ImGui::End();
}

void DrawEntryCode(DebugConsole& console, std::string& code) {
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, {0.5F, 0.5F});
    if (ImGui::Begin("Entry code", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse)) {
        const bool isEntered =
            ImGui::InputText("Code", &code, ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
        // The Enter key and the button lead to the same call. The text is cleared only when the
        // code is accepted, so a mistyped one can be corrected.
        if ((isEntered || ImGui::Button("Open")) && console.EnterCode(code)) code.clear();
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) console.HidePanel();
    }
    ImGui::End();
}

// At the top left, as it always was, in white on a dark glass so that it reads over any scene.
void DrawFrameStats(const FrameStats& stats) {
    ImGui::SetNextWindowPos({32, 50}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({300, 410}, ImGuiCond_Always);
    // Pushed before Begin, which is where ImGui paints the window's background; the two colours
    // are popped together after End.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, Rgb(0x22302A, 0.75F));
    ImGui::PushStyleColor(ImGuiCol_Text, Rgb(0xFFFFFF));
    constexpr ImGuiWindowFlags Fixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Frame Stats", nullptr, Fixed)) {
        for (const std::string* text : {&stats.Rate, &stats.Detail, &stats.Timing})
            ImGui::TextUnformatted(text->c_str());
    }
    ImGui::End();
    ImGui::PopStyleColor(2);
}

} // namespace

// The checks run one after another, so what a click in one window changes can already count for
// those below it: a sheet opened from the panel may be drawn in the same frame.
void DrawConsoleWindows(DebugConsole& console, ConsoleViewState& state) {
    if (const FrameStats* stats = console.GetFrameStats()) DrawFrameStats(*stats);
    if (console.IsAskingForEntryCode()) DrawEntryCode(console, state.EntryCode);
    if (console.IsPanelShown()) DrawPanel(console, state);
    if (BugReport* report = console.ReportSheet()) DrawReportSheet(console, *report, state);
}

void StyleConsole(float scale) {
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 14;
    style.FrameRounding = 10;
    style.GrabRounding = 10;
    style.TabRounding = 10;
    style.ChildRounding = 10;
    style.WindowPadding = {14, 14};
    style.FramePadding = {10, 6};
    style.ItemSpacing = {10, 8};
    style.WindowBorderSize = 2;
    // Multiplies the sizes as they stand, so it must follow the settings above: at a scale of 2, a
    // padding of 14 becomes 28. Sizes not set here are multiplied as well, and would grow again
    // with a second call on the same style.
    style.ScaleAllSizes(scale);

    ImVec4* colours = style.Colors;
    colours[ImGuiCol_Text] = Ink;
    colours[ImGuiCol_TextDisabled] = Rgb(0xA9794C);
    colours[ImGuiCol_WindowBg] = Rgb(0xFFF8E7, 0.97F);
    colours[ImGuiCol_ChildBg] = Rgb(0xFFF8E7);
    colours[ImGuiCol_PopupBg] = Rgb(0xFFF8E7);
    colours[ImGuiCol_Border] = Rgb(0xE1C689);
    colours[ImGuiCol_FrameBg] = Rgb(0xF3E6C2);
    colours[ImGuiCol_FrameBgHovered] = Rgb(0xEBD9A8);
    colours[ImGuiCol_FrameBgActive] = Rgb(0xE1C689);
    colours[ImGuiCol_TitleBg] = Rgb(0xA9794C);
    colours[ImGuiCol_TitleBgActive] = Rgb(0x8E6238);
    colours[ImGuiCol_TitleBgCollapsed] = Rgb(0xA9794C);
    colours[ImGuiCol_Button] = Rgb(0xF5B72F);
    colours[ImGuiCol_ButtonHovered] = Rgb(0xF7C555);
    colours[ImGuiCol_ButtonActive] = Rgb(0xDDA01E);
    colours[ImGuiCol_Header] = Rgb(0xE1C689);
    colours[ImGuiCol_HeaderHovered] = Rgb(0xEBD9A8);
    colours[ImGuiCol_HeaderActive] = Rgb(0xD4B676);
    colours[ImGuiCol_Tab] = Rgb(0xE1C689);
    colours[ImGuiCol_TabHovered] = Rgb(0xF5B72F);
    colours[ImGuiCol_TabActive] = Rgb(0xF5B72F);
    colours[ImGuiCol_CheckMark] = Rgb(0x5FB84A);
    colours[ImGuiCol_SliderGrab] = Rgb(0x5FB84A);
    colours[ImGuiCol_SliderGrabActive] = Rgb(0x4C9A3A);
    colours[ImGuiCol_ScrollbarBg] = Rgb(0xF3E6C2);
    colours[ImGuiCol_ScrollbarGrab] = Rgb(0xE1C689);
    colours[ImGuiCol_Separator] = Rgb(0xE1C689);
}

} // namespace vallowyn
