#pragma once

#include <QStringList>

class TqzrForm;
class TqzrPage;

// The layout text of a report: the component text form of a TqzrForm that
// holds one TqzrPage with its bands and elements.
//
// Reading stops at the first error: a class nobody registered, a property
// the class does not have, a value that does not fit. The exception carries
// the reader's message with its line. Properties that writers of forms and
// controls add are passed over where the class lists them as ignored (see
// TqzrControl). A class whose class info "LayoutReading" is "Tolerant" reads
// its whole subtree leniently: what does not fit there, unknown classes
// included, is skipped.

// Reads Lines into Root; the page, bands and elements are created owned by
// the form, each a child of the control that holds it in the text.
void LoadLayoutText(TqzrForm *Root, const QStringList &Lines);
// The layout text of Root, one line per entry.
QStringList SaveLayoutText(const TqzrForm *Root);
// The first control of Form that is a page; raises "Can't find TqzrPage".
TqzrPage *FindReportPage(const TqzrForm *Form);
