#pragma once

class IniFile;

// A control that keeps its state in a program's ini file, in section
// "MainSettings" under its object name, and that can leave the tab order.
class IqzEditor
{
public:
    virtual ~IqzEditor() = default;

    virtual void SaveToIni(IniFile &Ini) const = 0;
    // Reads the state back; the current state is the default.
    virtual void LoadFromIni(const IniFile &Ini) = 0;
    // -1 takes the control out of the tab order; any other value makes it a
    // tab stop at that place among its siblings.
    virtual void SetTabIndex(int Index) = 0;
};
