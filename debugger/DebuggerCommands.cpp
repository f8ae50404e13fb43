/*
 * Turns the commands registered on a debugger type into sorted tables and draws three pages that
 * run them: a button grid, a pick list and a field for typed codes. A page builds its table when
 * its window awakes and reads it in later drawing passes. Buttons and list entries run commands
 * without parameters, while a typed line is split into words, matched to a code and has its
 * arguments converted before the command is invoked. A control draws itself and reports its press
 * in one call, so a press affects what is drawn after it, and earlier controls catch up in the
 * next pass.
 */
#include <algorithm>
#include <cctype>

#include "debugger/DebuggerPages.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Debugger {

using Framework::Utility::Number;

namespace {

// The cast is needed because std::isspace is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Returns a view into the caller's buffer without copying, so the result is valid just as long as
// that buffer. Text made of white space alone gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into s, which must outlive them. Runs of white space count as one separator,
// so "add_two_ints 2   40" gives three words, and blank text gives none.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        // With trailing white space the first inner loop reaches the end and start equals i, so no
        // empty word is added.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Every run of white space as one "_".
std::string UnderscoreSpaces(std::string_view code) {
    std::string out;
    bool inSpace = false;
    for (char c : code) {
        if (IsSpace(c)) {
            if (!inSpace) out += '_';
            inSpace = true;
        } else {
            out += c;
            inSpace = false;
        }
    }
    return out;
}

// An empty prefix matches any text. The bytes are compared one at a time, and the size check keeps
// the index within text.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Calls parse and throws std::invalid_argument when it reports failure, since a converter has no
// other way to say so. ApplyCode catches the exception, answers with the parameter's position and
// type, and logs the message as a warning.
template <class T, class Parse>
T ParseOrThrow(std::string_view text, Parse parse, const char* typeName) {
    T value{};
    if (parse(text, value)) return value;
    // Digits that do not fit are a range fault, everything else a format fault.
    std::string_view t = Trim(text);
    // One sign is skipped, so "-99999999999" counts as digits that do not fit, while "1.5" or a
    // lone "-" given for an Int32 is a format fault.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    const bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (digits)
        throw std::invalid_argument(std::string("Value was either too large or too small for an ") +
                                    typeName + ".");
    throw std::invalid_argument("Input string was not in a correct format.");
}

}  // namespace

int32_t DebuggerParam<int32_t>::Convert(std::string_view text) {
    return ParseOrThrow<int32_t>(
        text, [](std::string_view t, int32_t& v) { return Number::TryParseInt32(t, v); }, "Int32");
}

int64_t DebuggerParam<int64_t>::Convert(std::string_view text) {
    return ParseOrThrow<int64_t>(
        text, [](std::string_view t, int64_t& v) { return Number::TryParseInt64(t, v); }, "Int64");
}

float DebuggerParam<float>::Convert(std::string_view text) {
    return ParseOrThrow<float>(
        text, [](std::string_view t, float& v) { return Number::TryParseFloat(t, v); }, "Single");
}

double DebuggerParam<double>::Convert(std::string_view text) {
    return ParseOrThrow<double>(
        text, [](std::string_view t, double& v) { return Number::TryParseDouble(t, v); }, "Double");
}

bool DebuggerParam<bool>::Convert(std::string_view text) {
    const std::string_view t = Trim(text);
    // Equal length plus a matching prefix means the whole word matches, whatever its case: "TRUE"
    // passes, "tru" and "trues" do not.
    auto is = [&](std::string_view word) {
        return t.size() == word.size() && StartsWithIgnoringCase(t, word);
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw std::invalid_argument("String '" + std::string(text) +
                                "' was not recognized as a valid Boolean.");
}

// Makes one entry for each command that carries the attribute of the given kind and skips the
// others. Entries keep raw pointers to the commands, so the type must outlive the table. Changes
// to the type after this call do not show in the result.
std::vector<DebuggerCommandTable::Entry> DebuggerCommandTable::Build(const DebuggerType& type,
                                                                     Kind kind) {
    std::vector<Entry> out;
    for (const DebuggerCommand* c : type.Commands()) {
        Entry e;
        e.Command = c;
        e.MethodName = c->Name;
        if (kind == Kind::Button && c->Button) {
            e.Description = c->Button->Description;
            e.Priority = c->Button->Priority;
        } else if (kind == Kind::Code && c->Code) {
            e.Description = c->Code->Description;
            e.Priority = c->Code->Priority;
            // ApplyCode compares the code with the first typed word, and a word cannot contain
            // white space. A code registered as "add  two" could therefore not be entered unless
            // it became "add_two".
            e.Code = UnderscoreSpaces(c->Code->CustomCode);
        } else if (kind == Kind::Select && c->Select) {
            e.Description = c->Select->Description;
            e.Priority = c->Select->Priority;
        } else {
            continue;
        }
        out.push_back(std::move(e));
    }
    // Lower priorities come first. The sort is stable, so commands of equal priority keep the
    // order in which Commands() gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.Priority < b.Priority; });
    return out;
}

// Shared by the button and select pages, which have no place to enter arguments. A command that
// declares parameters is refused with a warning, and kind just picks the wording.
void DebuggerCommandTable::RunWithoutParameters(Debugger& debugger, const Entry& entry, Kind kind) {
    if (!entry.Command->ParameterTypeNames.empty()) {
        Engine::Debug::LogWarning(
            entry.MethodName +
            (kind == Kind::Select
                 ? " Method has unwanted parameters, should not be registered as Select, RETURN."
                 : " Method has unwanted parameters, should not be registered as button, RETURN."));
        return;
    }
    entry.Command->Invoke(debugger, {});
}

// Button page.

void Debugger::Button::OnWindowAwake(const std::vector<std::any>&) {
    // OnWindowDraw divides by this value, so it must be at least 1 before the first pass.
    if (m_numberOfButtonsPerLine <= 0) m_numberOfButtonsPerLine = 1;
    if (m_debugger)
        m_commands = DebuggerCommandTable::Build(m_debugger->GetDebuggerType(),
                                                 DebuggerCommandTable::Kind::Button);
}

void Debugger::Button::OnWindowDraw() {
    IGui& gui = Gui();
    m_scroll = gui.BeginScrollView(m_scroll);
    gui.Label("<b>Button</b>");
    const int perLine = m_numberOfButtonsPerLine;
    const int count = static_cast<int>(m_commands.size());
    // Integer division rounded up: 11 buttons at 5 a line give (11 + 4) / 5 = 3 rows, and an empty
    // table gives 4 / 5 = 0.
    const int rows = (count + perLine - 1) / perLine;
    for (int r = 0; r < rows; ++r) {
        gui.BeginHorizontal(true);
        // The upper bound stops a partly filled last row at the end of the table: for 6 buttons,
        // row 1 covers index 5 alone.
        for (int i = r * perLine; i < std::min(count, (r + 1) * perLine); ++i) {
            // The button comes first in the condition, so it is drawn even when there is no
            // debugger to run the command on.
            if (gui.Button(m_commands[i].Description, GuiOptions::Size(100, 30)) && m_debugger)
                DebuggerCommandTable::RunWithoutParameters(*m_debugger, m_commands[i],
                                                           DebuggerCommandTable::Kind::Button);
            gui.Label("", GuiOptions::Width(10));
        }
        gui.EndHorizontal();
    }
    gui.EndScrollView();
}

// Select page.

void Debugger::Select::OnWindowAwake(const std::vector<std::any>&) {
    if (m_debugger)
        m_commands = DebuggerCommandTable::Build(m_debugger->GetDebuggerType(),
                                                 DebuggerCommandTable::Kind::Select);
}

void Debugger::Select::OnWindowDraw() {
    IGui& gui = Gui();
    m_scroll = gui.BeginScrollView(m_scroll);
    gui.Label("<b>Select</b>");
    // Toggled before the branch below, so the list opens or closes in the same pass as the press.
    if (gui.Button("")) m_selectShow = !m_selectShow;
    const int count = static_cast<int>(m_commands.size());
    if (m_selectShow) {
        // Each entry takes 25 units, and the content is at least as high as the visible 100. Four
        // entries just fit, while six make 150 and need scrolling.
        const float contentHeight = std::max(100.0f, 25.0f * count);
        m_listScroll =
            gui.BeginScrollArea({5, 90, 400, 100}, m_listScroll, {0, 0, 380, contentHeight});
        gui.BoxAt({0, 0, 380, contentHeight});
        for (int k = 0; k < count; ++k) {
            const float y = 25.0f * k;
            gui.LabelAt({5, y, 400, 25}, "<b>" + m_commands[k].Description + "</b>");
            // The label above shows the text, and this control over the same row takes the press.
            if (gui.ButtonAt({0, y, 400, 25}, m_commands[k].Description, true)) {
                m_selectIndexNumber = k;
                // Takes effect in the next pass. This pass stays in the list branch, so
                // EndScrollArea still closes the area opened above.
                m_selectShow = false;
            }
        }
        gui.EndScrollArea();
    } else {
        // The index can point past the table, for example at 0 when no command is registered for
        // this page, so it is checked here and again before a command is run.
        const bool valid = m_selectIndexNumber >= 0 && m_selectIndexNumber < count;
        gui.LabelAt({5, 30, 400, 25}, valid ? m_commands[m_selectIndexNumber].Description : "");
    }
    if (gui.Button("<b>Enter</b>", GuiOptions::Height(30)) && m_debugger &&
        m_selectIndexNumber >= 0 && m_selectIndexNumber < count)
        DebuggerCommandTable::RunWithoutParameters(*m_debugger, m_commands[m_selectIndexNumber],
                                                   DebuggerCommandTable::Kind::Select);
    gui.EndScrollView();
}

// Code page.

void Debugger::Code::OnWindowAwake(const std::vector<std::any>&) {
    if (m_debugger)
        m_commands = DebuggerCommandTable::Build(m_debugger->GetDebuggerType(),
                                                 DebuggerCommandTable::Kind::Code);
}

std::string Debugger::Code::OrdinalSuffix(int position) {
    switch (position) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

// Keeps the codes that start with the field's text in any case or contain it in the same case, in
// table order. For HelloWorld, "hello" and "World" match but "world" does not. The whole text is
// compared, arguments included, so "add_two_ints 2" no longer matches add_two_ints. The two lists
// are filled together, and the drawing code relies on their equal length.
void Debugger::Code::RebuildMatches() {
    m_matchedCodes.clear();
    m_matchedDescriptions.clear();
    for (const DebuggerCommandTable::Entry& e : m_commands) {
        if (StartsWithIgnoringCase(e.Code, m_displayedCode) ||
            e.Code.find(m_displayedCode) != std::string::npos) {
            m_matchedCodes.push_back(e.Code);
            m_matchedDescriptions.push_back(e.Description);
        }
    }
}

// Finds the command by its exact code, checks the number of words, converts the arguments in order
// and then invokes it. Each way out after the blank check leaves a text in m_inputAnswer, which
// OnWindowDraw shows. The text behind the view must stay unchanged throughout, because the words
// point into it.
void Debugger::Code::ApplyCode(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    const std::vector<std::string_view> parts = SplitWords(trimmed);
    // A blank line leaves the previous answer on display.
    if (parts.empty()) return;
    const DebuggerCommandTable::Entry* found = nullptr;
    for (const DebuggerCommandTable::Entry& e : m_commands) {
        if (e.Code == parts[0]) {
            found = &e;
            // The first match wins, so of two commands with the same code the one earlier in the
            // table runs.
            break;
        }
    }
    if (!found) {
        m_inputAnswer = "No Such Code";
        Engine::Debug::Log(m_inputAnswer);
        return;
    }
    const DebuggerCommand& command = *found->Command;
    // The extra word is the code itself. This check also keeps parts[i + 1] in range below, given
    // one converter for each parameter type name.
    if (parts.size() != command.ParameterTypeNames.size() + 1) {
        m_inputAnswer = "Wrong Code, Reason: Number of Parameters";
        Engine::Debug::Log(m_inputAnswer);
        return;
    }
    std::vector<std::any> args;
    // Conversion stops at the first failure, and nothing has been invoked by then, so a bad
    // argument cannot leave a command half run.
    for (size_t i = 0; i < command.Converters.size(); ++i) {
        try {
            args.push_back(command.Converters[i](parts[i + 1]));
        } catch (const std::exception& e) {
            const int position = static_cast<int>(i) + 1;
            m_inputAnswer = "The " + std::to_string(position) + OrdinalSuffix(position) +
                            " parameter should be " + command.ParameterTypeNames[i];
            Engine::Debug::Log(m_inputAnswer);
            Engine::Debug::LogWarning(std::string("Exception is : ") + e.what());
            return;
        }
    }
    const std::string applied = "Apply Code: [" + std::string(trimmed) + "]";
    m_inputAnswer = applied + " Successful.";
    // Logged before the command runs, so that this line comes ahead of whatever the command itself
    // logs.
    Engine::Debug::Log(m_inputAnswer);
    if (!m_debugger) return;
    try {
        command.Invoke(*m_debugger, args);
    } catch (const std::exception& e) {
        // A command that throws did not succeed: say so in place of the early answer.
        m_inputAnswer = applied + " Failed, Exception is : " + e.what();
        Engine::Debug::LogError(m_inputAnswer);
    }
}

void Debugger::Code::OnWindowDraw() {
    IGui& gui = Gui();
    m_scroll = gui.BeginScrollView(m_scroll);
    gui.Label("<b>Code</b>", GuiOptions::Height(30));
    m_displayedCode = gui.TextField(m_displayedCode, 100, GuiOptions::Height(25));
    // The matches are rebuilt just when the text differs from the last pass. A change made by the
    // history buttons is noticed here one pass later and opens the list again.
    if (m_displayedCode != m_lastDisplayedCode) {
        m_lastDisplayedCode = m_displayedCode;
        m_showMatches = true;
        RebuildMatches();
    }
    if (!m_displayedCode.empty() && m_showMatches) {
        const float m = static_cast<float>(m_matchedCodes.size());
        const float contentHeight = std::max(25.0f, 25.0f * m);
        // The area grows by 20 units a match but its content by 25, so one match fits exactly,
        // while three show 60 of 75 units and scroll.
        m_matchScroll = gui.BeginScrollArea({5, 100, 420, std::max(25.0f, 20.0f * m)},
                                            m_matchScroll, {0, 0, 400, contentHeight});
        gui.BoxAt({0, 0, 400, contentHeight});
        for (size_t k = 0; k < m_matchedCodes.size(); ++k) {
            const float y = 25.0f * static_cast<float>(k);
            gui.LabelAt({5, y, 200, 25}, "<b>" + m_matchedCodes[k] + "</b>");
            gui.LabelAt({205, y, 200, 25}, "<b>" + m_matchedDescriptions[k] + "</b>");
            if (gui.ButtonAt({0, y, 400, 25}, m_matchedCodes[k], true)) {
                m_displayedCode = m_matchedCodes[k];
                // Recording the text as already seen keeps the next pass from taking it for new
                // typing and reopening the list.
                m_lastDisplayedCode = m_displayedCode;
                m_showMatches = false;
                break;
            }
        }
        gui.EndScrollArea();
    }
    const int length = static_cast<int>(m_typedCodeHistory.size());
    gui.BeginHorizontal();
    if (gui.Button("<b><-</b>", GuiOptions::Size(50, 30))) {
        // The index is that of the entry on show, or the history's length when none is. With a, b
        // and c stored it starts at 3, and going back shows c, b and a. One more press at 0 keeps
        // the text and resets the index to 3, so the press after that shows c again.
        if (m_typedCodeIndex >= 1 && m_typedCodeIndex <= length) {
            m_displayedCode = m_typedCodeHistory[m_typedCodeIndex - 1];
            --m_typedCodeIndex;
        } else {
            m_typedCodeIndex = length;
        }
    }
    if (gui.Button("<b>-></b>", GuiOptions::Size(50, 30))) {
        // Going forward past the newest entry keeps the text and sets the index to the length,
        // from where the back button starts at the newest entry again.
        if (m_typedCodeIndex + 1 < length) {
            m_displayedCode = m_typedCodeHistory[m_typedCodeIndex + 1];
            ++m_typedCodeIndex;
        } else {
            m_typedCodeIndex = length;
        }
    }
    if (gui.Button("<b>Clear</b>", GuiOptions::Size(100, 30))) {
        m_displayedCode.clear();
        m_typedCodeIndex = length;
        m_inputAnswer.clear();
    }
    if (gui.Button("<b>Enter</b>", GuiOptions::Height(30))) {
        // A copy, because ApplyCode works on views into the text and the field is emptied below.
        const std::string typed = m_displayedCode;
        ApplyCode(typed);
        // A blank line is neither kept nor put over the player's clipboard.
        if (!Trim(typed).empty()) {
            gui.SetClipboardText(typed);
            m_typedCodeHistory.push_back(typed);
        }
        m_typedCodeIndex = static_cast<int>(m_typedCodeHistory.size());
        m_displayedCode.clear();
    }
    gui.EndHorizontal();
    // Drawn after the buttons, so the answer to an Enter or a Clear shows in the same pass.
    gui.LabelAt({220, 10, 100, 25}, ColorTag(kWhite) + m_inputAnswer + "</color>");
    gui.EndScrollView();
}

}  // namespace Pellimorne::Debugger
