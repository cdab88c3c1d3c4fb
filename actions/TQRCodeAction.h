#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Writes the QR code of a text as a JPEG file: 3 × 3 pixels per module,
// black on white, the quiet zone included.
class TQRCodeAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Code MEMBER Code)
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpQRCode; }
    static int GetImageIndex() { return 132; }

    static constexpr int PixelsPerModule = 3;

    QString Code;
    QString FileName;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
