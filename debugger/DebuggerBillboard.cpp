/*
 * Draws two debugger pages. The billboard page asks the platform info for device and memory
 * figures on every pass, but lists scene objects only from a stored sample, taken when its button
 * is pressed; the header and the table both read that sample. The window-size page keeps no size
 * of its own: it reads the debugger's rectangle and scale, changes them by button, clamps them and
 * writes them back, and the debugger uses them from its next pass.
 */
#include <algorithm>
#include <cstdio>
#include <set>

#include "debugger/DebuggerPages.h"
#include "engine/Application.h"
#include "engine/WallClock.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Debugger {

using Framework::Utility::Number;

Debugger::Billboard::Billboard() : m_info(DebuggerPlatformInfo::Linux()) {}

// The unit is chosen before rounding, so 1048575, one byte short of a megabyte, reads "1024.00 KB"
// and not "1.00 MB". 1536 reads "1.50 KB".
std::string Debugger::Billboard::GetSizeString(int64_t size) {
    if (size < 1024) return std::to_string(size) + " Bytes";
    // Largest first, because the loop takes the first unit that fits; in the other order
    // everything would read in KB. The casts are needed where the shift would overflow an int.
    static const struct {
        int64_t unit;
        const char* name;
    } units[] = {
        {int64_t(1) << 40, "TB"}, {int64_t(1) << 30, "GB"}, {1 << 20, "MB"}, {1 << 10, "KB"}};
    for (const auto& u : units)
        if (size >= u.unit)
            return Number::ToString(static_cast<double>(size) / static_cast<double>(u.unit), "F2") +
                   " " + u.name;
    return std::to_string(size) + " Bytes";
}

// Stays in megabytes with three decimals whatever the size, so the memory rows compare at a
// glance: 1572864 reads "1.500 MB".
std::string Debugger::Billboard::MegaBytes(int64_t size) {
    return Number::ToString(static_cast<double>(size) / static_cast<double>(MBSize), "F3") + " MB";
}

// Replaces the previous sample entirely: time, rows and totals are all reset before the new
// objects are added.
void Debugger::Billboard::TakeSample() {
    // Set even when the scene turns out empty. The page then shows a header with a count of 0 and
    // no table.
    m_sampleTime = Engine::WallClock::LocalNowMilliseconds();
    m_samples.clear();
    m_totalSize = m_duplicateSize = 0;
    m_duplicateCount = 0;
    for (DebuggerPlatformInfo::SceneObject& o : m_info->GetSceneObjects()) {
        m_totalSize += o.Size;
        // The names and types are moved out of the returned list, which is not used again.
        m_samples.push_back({std::move(o.Name), std::move(o.Type), o.Size, false});
    }
    // Comparing all three fields puts identical objects side by side, which the duplicate search
    // below depends on. Size comes first, so the largest objects survive the row limit in
    // OnWindowDraw.
    std::stable_sort(m_samples.begin(), m_samples.end(), [](const Sample& a, const Sample& b) {
        if (a.Size != b.Size) return a.Size > b.Size;
        if (a.Type != b.Type) return a.Type < b.Type;
        return a.Name < b.Name;
    });
    // Each entry is compared only with the one before it. The first of a run stays unmarked and
    // the rest count as extra: three equal objects of 200 bytes give 2 duplicates and 400 bytes.
    for (size_t i = 1; i < m_samples.size(); ++i) {
        const Sample& p = m_samples[i - 1];
        Sample& s = m_samples[i];
        if (s.Name == p.Name && s.Type == p.Type && s.Size == p.Size) {
            s.Highlight = true;
            m_duplicateSize += s.Size;
            ++m_duplicateCount;
        }
    }
}

std::string Debugger::Billboard::SampleHeader() const {
    // Without a sample there is no time to print.
    if (!m_sampleTime) return "";
    const Engine::WallClock::Fields f = Engine::WallClock::ToFields(*m_sampleTime);
    // Dates with four-digit years take 19 characters and the terminator.
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
    const std::string type = m_info->SceneObjectTypeName();
    // Count and size cover the whole sample, including objects past the row limit. The plural "s"
    // is added even to a count of 1.
    std::string header = "<b>" + std::to_string(m_samples.size()) + " " + type + "s (" +
                         GetSizeString(m_totalSize) + ") obtained at " + time;
    if (m_duplicateCount > 0)
        header += ", while " + std::to_string(m_duplicateCount) + " " + type + "s (" +
                  GetSizeString(m_duplicateSize) + ") might be duplicated";
    return header + ".</b>";
}

// Title and value are separate labels drawn one right after the other; the fixed title width lines
// the values up in a column.
void Debugger::Billboard::Row(std::string_view title, std::string_view value) {
    IGui& gui = Gui();
    gui.BeginHorizontal();
    gui.Label(title, GuiOptions::Width(TitleWidth));
    gui.Label(value);
    gui.EndHorizontal();
}

void Debugger::Billboard::OnWindowDraw() {
    IGui& gui = Gui();
    // The view answers with its new position, which must be kept for the next pass or scrolling
    // would be lost.
    m_scroll = gui.BeginScrollView(m_scroll);

    const DebuggerPlatformInfo::Device device = m_info->GetDevice();
    gui.BeginVertical(true);
    gui.Label("<b>Device</b>");
    Row("Name:", device.Name);
    Row("Type:", device.Type);
    Row("System:", device.System);
    Row("Resolution", std::to_string(device.Width) + " x " + std::to_string(device.Height) + " @ " +
                          std::to_string(device.RefreshRate) + "Hz");
    Row("DPI", Number::ToString(device.Dpi, "F2"));
    gui.EndVertical();

    const DebuggerPlatformInfo::Memory memory = m_info->GetMemory();
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    gui.BeginVertical(true);
    gui.Label("<b>Profiler</b>");
    Row("Supported:", flag(memory.Supported));
    Row("Enabled:", flag(memory.Enabled));
    Row("Enable Binary Log:",
        memory.BinaryLogFile.empty() ? "False" : "True, " + memory.BinaryLogFile);
    Row("Script Heap Used Size:", MegaBytes(memory.MonoUsedSize));
    Row("Script Heap Size:", MegaBytes(memory.MonoHeapSize));
    Row("Used Heap Size:", MegaBytes(memory.UsedHeapSize));
    Row("Total Allocated Memory:", MegaBytes(memory.TotalAllocatedMemory));
    Row("Total Reserved Memory:", MegaBytes(memory.TotalReservedMemory));
    Row("Total Unused Reserved Memory:", MegaBytes(memory.TotalUnusedReservedMemory));
    Row("Temp Allocator Size:", MegaBytes(memory.TempAllocatorSize));
    gui.EndVertical();

    const std::string type = m_info->SceneObjectTypeName();
    gui.BeginVertical(true);
    // A press fills m_samples before the lines below read it, so header and table appear in the
    // same pass.
    if (gui.Button("Current " + type + "s in Hierarchy ", GuiOptions::Height(30))) TakeSample();
    if (m_sampleTime) gui.Label(SampleHeader());
    if (!m_samples.empty()) {
        gui.BeginHorizontal();
        gui.Label("<b>" + type + " Name</b>");
        gui.Label("<b>Type</b>", GuiOptions::Width(TitleWidth));
        gui.Label("<b>Size</b>", GuiOptions::Width(80));
        gui.EndHorizontal();
        // Only drawing is limited; the sample itself keeps every object.
        const size_t shown = std::min(m_samples.size(), static_cast<size_t>(ShowSampleCount));
        for (size_t i = 0; i < shown; ++i) {
            const Sample& s = m_samples[i];
            auto mark = [&](const std::string& text) {
                // Each cell gets its own tag, so the whole row of a duplicate turns yellow.
                return s.Highlight ? "<color=yellow>" + text + "</color>" : text;
            };
            gui.BeginHorizontal();
            gui.Label(mark(s.Name));
            gui.Label(mark(s.Type), GuiOptions::Width(TitleWidth));
            gui.Label(mark(GetSizeString(s.Size)), GuiOptions::Width(80));
            gui.EndHorizontal();
        }
    }
    gui.EndVertical();
    gui.EndScrollView();
}

// Window-size page.

void Debugger::WindowSize::OnWindowDraw() {
    // Start sets this pointer; before that there is no window to resize.
    if (!m_debugger) return;
    IGui& gui = Gui();
    m_scroll = gui.BeginScrollView(m_scroll);
    // The bounds are GUI units: the screen divided by the GUI matrix, so the window never grows
    // past the screen at any scale (the default window is exactly the screen's width).
    const float scale = m_debugger->GuiScale() > 0 ? m_debugger->GuiScale() : 1;
    // The floor of 100 also keeps the upper bound from falling below the lower one, which
    // std::clamp requires. A screen of 1080 x 1920 at scale 1.6875 gives 640 x 1137.8.
    const float maxWidth = std::max(100.0f, static_cast<float>(Engine::Screen::Width()) / scale);
    const float maxHeight = std::max(100.0f, static_cast<float>(Engine::Screen::Height()) / scale);
    // A copy: only width and height change below, so writing it back keeps the window's position.
    Engine::Rect rect = m_debugger->WindowRect();

    gui.BeginVertical(true);
    gui.BeginHorizontal();
    gui.Label("Width:", GuiOptions::Width(50));
    // A held button takes one unit off per pass.
    if (gui.RepeatButton("-", GuiOptions::Width(30))) rect.width -= 1;
    if (gui.RepeatButton("+", GuiOptions::Width(30))) rect.width += 1;
    gui.Label("", GuiOptions::Width(30));
    gui.Label("Height:", GuiOptions::Width(50));
    if (gui.RepeatButton("-", GuiOptions::Width(30))) rect.height -= 1;
    if (gui.RepeatButton("+", GuiOptions::Width(30))) rect.height += 1;
    gui.EndHorizontal();
    gui.EndVertical();
    // Clamped on every pass, not only after a press, so a larger scale also shrinks the window: on
    // a screen 1080 wide, scale 2.0 makes GuiScale() 2.25 and the width at most 480.
    rect.width = std::clamp(rect.width, 100.0f, maxWidth);
    rect.height = std::clamp(rect.height, 100.0f, maxHeight);
    m_debugger->SetWindowRect(rect);

    float windowScale = m_debugger->WindowScale();
    gui.BeginVertical(true);
    gui.BeginHorizontal();
    gui.Label("Scale:", GuiOptions::Width(50));
    if (gui.RepeatButton("-", GuiOptions::Width(30))) windowScale -= 0.01f;
    if (gui.RepeatButton("+", GuiOptions::Width(30))) windowScale += 0.01f;
    gui.EndHorizontal();
    gui.BeginHorizontal();
    // Presets come after the step buttons and assign outright, so a preset overrides a step made
    // in the same pass.
    if (gui.Button("1.0x", GuiOptions::Height(30))) windowScale = 1.0f;
    if (gui.Button("1.5x", GuiOptions::Height(30))) windowScale = 1.5f;
    gui.EndHorizontal();
    gui.BeginHorizontal();
    if (gui.Button("0.5x", GuiOptions::Height(30))) windowScale = 0.5f;
    if (gui.Button("2.0x", GuiOptions::Height(30))) windowScale = 2.0f;
    gui.EndHorizontal();
    gui.EndVertical();
    // The current pass keeps the matrix it began with; the new scale applies from the next one. A
    // start scale below 0.5, which Awake accepts, is raised to 0.5 as soon as this page draws.
    m_debugger->SetWindowScale(std::clamp(windowScale, 0.5f, 5.0f));
    gui.EndScrollView();
}

}  // namespace Pellimorne::Debugger
