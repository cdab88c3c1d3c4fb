#pragma once

#include <QWidget>

// The small picture of the print dialog that shows how copies come out:
// two stacks of sheets 1, 2, 3 when collated, pairs 1 1, 2 2, 3 3 when not.
class CollationPicture : public QWidget
{
    Q_OBJECT

public:
    explicit CollationPicture(QWidget *parent = nullptr);

    bool Collated() const { return m_collated; }
    void SetCollated(bool Value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_collated = false;
};
