#pragma once

#include "platform/labels/LabelEngine.h"

#include <QMutex>
#include <QStringList>

// A label backend that prints nothing and records every call it gets, one
// line per call, for tests to compare. Its labels answer as its settings
// say; installing it (LabelEngine::Install) lets the actions run here.
class RecordingLabelEngine : public LabelEngine
{
public:
    // What the engines answer.
    QStringList Variables;          // the variables every label has
    int LabelWidth = 0;
    int LabelHeight = 0;
    bool OpenSucceeds = true;
    bool PreviewSucceeds = true;
    bool PrintSucceeds = true;
    QString ErrorText;              // the NiceLabel engine's failure text
    QString InitialPort;            // a label's port before any is set
    QString DymoFailure;            // when set, every DYMO call raises it

    std::unique_ptr<NiceLabelEngine> CreateNiceEngine(const QString &ProgId) override;
    std::unique_ptr<DymoLabelSdk> CreateDymoSdk(const QString &ClassId) override;

    void Record(const QString &call);
    QStringList Calls() const;

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
};
