#pragma once

#include "platform/labels/LabelEngine.h"

// The backend of this system: no label software of these vendors runs on
// it, so every engine creation raises "Label engine %s is not installed on
// this system." with the id asked for.
class UnavailableLabelEngine : public LabelEngine
{
public:
    std::unique_ptr<NiceLabelEngine> CreateNiceEngine(const QString &ProgId) override;
    std::unique_ptr<DymoLabelSdk> CreateDymoSdk(const QString &ClassId) override;
};
