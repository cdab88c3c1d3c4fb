#pragma once

class TExprEditorForm;
class TqzrReport;

// Fills an expression editor from a report, as the report's property
// editors and the code window's "Insert..." do: the "No category" node and
// every report variable (name, category, default value), the data-field
// tree as the report's datasets fill it, the report's expression
// environment for the functions and the test, and the expansion event that
// asks the dataset named by an expanded node for the node's children. The
// caller adds controls, sets the pages, the nodes to preselect and the
// expression text, shows the editor and reads its Choice().
void FillExprEditorFromReport(TExprEditorForm &Editor, TqzrReport &Report);
