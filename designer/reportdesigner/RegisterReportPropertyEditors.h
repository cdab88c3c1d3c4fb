#pragma once

// Enters the editors of the report elements' properties into the editor
// registry, after the standard editors (RegisterPropertyEditors, which it
// runs first): datasets, data fields, variables, picture files,
// expressions, event procedures of the report script and rich text. An
// editor entered for a class serves its descendants too. Calling it again
// does nothing.
void RegisterReportPropertyEditors();
