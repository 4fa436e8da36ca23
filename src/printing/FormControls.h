#pragma once
// The plain controls of the host's certificate forms as the print routines
// read and write them: no window behind them, only what they hold.
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"  // the date and time editors hold day numbers
#include "printing/Control.h"

namespace printing {

class TEdit : public TControl {
public:
    using TControl::TControl;
};

class TCheckBox : public TControl {
public:
    TCheckBox(std::string name, std::string caption) : TControl(std::move(name), std::move(caption)) {}
    bool Checked = false;
};

class TRadioGroup : public TControl {
public:
    TRadioGroup(std::string name, std::vector<std::string> items)
        : TControl(std::move(name), std::string()), Items(std::move(items)) {}
    std::vector<std::string> Items;
    int ItemIndex = -1;
};

// Date editor: 0 or less means no date was given.
class TDateEdit : public TControl {
public:
    explicit TDateEdit(std::string name) : TControl(std::move(name), std::string()) {}
    double Date = 0;
};

// Time editor (hours and minutes): the time of day as a day fraction.
class TTimeEdit : public TControl {
public:
    explicit TTimeEdit(std::string name) : TControl(std::move(name), std::string()) {}
    double Time = 0;
};

// A multi-line memo. Its text holds the lines typed with Enter, joined by
// CR LF; with WordWrap the control shows each of them broken at its width in
// characters, and Lines() gives the lines as shown.
class TMemo : public TControl {
public:
    TMemo(std::string name, int widthInCharacters, bool wordWrap = true)
        : TControl(std::move(name), std::string()), Width(widthInCharacters), WordWrap(wordWrap) {}

    int Width;
    bool WordWrap;

    std::vector<std::string> Lines() const;
    // Replaces the text by these lines, each ending a typed line.
    void SetLines(const std::vector<std::string>& lines);
};

}  // namespace printing
