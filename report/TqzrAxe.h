#pragma once

#include <QObject>
#include <QString>

class TqzrGraph;
struct ChartAxis;

// The settings of a graph's bottom or left axis.
//
// The range rules of the designer: Maximum is refused while Automatic is
// on, below the current Minimum, or when it does not change; Minimum is
// refused likewise above the current Maximum; Automatic changes only while
// Maximum is not below Minimum. The range applies only when Automatic is
// off and Maximum is above Minimum. A layout being read sets the stored
// values as they are, so a text reads back as it was written whatever
// order its values come in.
class TqzrAxe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString DateTimeFormat READ DateTimeFormat WRITE SetDateTimeFormat)
    Q_PROPERTY(bool IsDateTime READ IsDateTime WRITE SetIsDateTime)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Labels READ Labels WRITE SetLabels)
    Q_PROPERTY(int LabelsAngle READ LabelsAngle WRITE SetLabelsAngle)
    Q_PROPERTY(bool Automatic READ Automatic WRITE SetAutomatic)
    Q_PROPERTY(double Maximum READ Maximum WRITE SetMaximum)
    Q_PROPERTY(double Minimum READ Minimum WRITE SetMinimum)
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)

public:
    enum TAxeType : quint8 { atBottom, atLeft };
    Q_ENUM(TAxeType)

    explicit TqzrAxe(TqzrGraph *Chart = nullptr, TAxeType AxeType = atBottom);

    TAxeType AxeType() const { return FAxeType; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value) { FCaption = Value; }
    QString DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const QString &Value) { FDateTimeFormat = Value; }
    bool IsDateTime() const { return FIsDateTime; }
    void SetIsDateTime(bool Value) { FIsDateTime = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Labels() const { return FLabels; }
    void SetLabels(bool Value) { FLabels = Value; }
    int LabelsAngle() const { return FLabelsAngle; }
    void SetLabelsAngle(int Value) { FLabelsAngle = Value; }
    bool Automatic() const { return FAutomatic; }
    void SetAutomatic(bool Value);
    double Maximum() const { return FMaximum; }
    void SetMaximum(double Value);
    double Minimum() const { return FMinimum; }
    void SetMinimum(double Value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double Value) { FIncrement = Value; }

    void Assign(const TqzrAxe &Source);
    // Writes the settings into the chart's axis.
    void ApplyAxis(ChartAxis &Axis) const;

private:
    bool Loading() const;

    TqzrGraph *FChart;
    TAxeType FAxeType;
    QString FCaption;
    QString FDateTimeFormat;
    bool FIsDateTime = false;
    bool FVisible = true;
    bool FLabels = true;
    int FLabelsAngle = 0;
    double FMaximum = 0;
    double FMinimum = 0;
    double FIncrement = 0;
    bool FAutomatic = true;
};
