#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TqzrControl;
class TqzrForm;

// The clipboard form of report elements: component text, one block per
// copied element with its child controls nested inside it.

// The text of Elements, in their order.
QStringList ElementsText(const QList<TqzrControl *> &Elements);

// Reads the top-level blocks of Text one by one into controls of Parent
// (in Form's layout), appending each to Read as soon as it is in. A control
// (or a control inside it) whose name Form already holds is named afresh
// (UniqueElementName); each top-level control moves Offset pixels right and
// down. A text that is not component text raises the parser's error; the
// blocks read before it stay.
void ReadElements(const QString &Text, TqzrControl *Parent, TqzrForm *Form, int Offset,
                  QList<TqzrControl *> &Read);

// ClassName without its first letter followed by the smallest number from
// 1 up that no component of Form bears (names compared without regard to
// case): qzrLabel1, qzrLabel2 and so on.
QString UniqueElementName(const TqzrForm *Form, const QString &ClassName);
