#pragma once

#include <QPaintDevice>

#include <memory>

class QPainter;
class ForwardingPaintEngine;

// A paint device whose painter hands what is drawn on it to another
// painter, in that painter's coordinates; it has the other painter's
// device's size and resolution.
//
// Rich text goes through it on its way to a page: the document's own
// drawing gives the backgrounds and borders of paragraphs and table cells
// (ShapesOnly: its text and pictures are dropped), and the lines printed
// are drawn one by one (Everything). Text reaches the other painter as a
// font and a string at a base line, the form a recorded page keeps.
class ForwardingPaintDevice : public QPaintDevice
{
public:
    enum Forward { ShapesOnly, Everything };

    ForwardingPaintDevice(QPainter &Target, Forward What);
    ~ForwardingPaintDevice() override;
    ForwardingPaintDevice(const ForwardingPaintDevice &) = delete;
    ForwardingPaintDevice &operator=(const ForwardingPaintDevice &) = delete;

    // The text drawn next belongs to a justified line: its words are
    // placed one by one where the layout spread them.
    void SetJustified(bool Value);

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    QPaintDevice *m_targetDevice;
    std::unique_ptr<ForwardingPaintEngine> m_engine;
};
