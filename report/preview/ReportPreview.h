#pragma once

// Makes the reports' preview show this library's preview window (modal,
// the report's printer, the named printer alone in the print dialog), and
// the page printers' properties dialog and report scripts' progress window
// (TDelamDialog) this library's.
// Programs with a user interface call it once at start.
void InstallReportPreview();
