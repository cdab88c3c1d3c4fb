#pragma once

class ScriptLibrary;
class TCompletionList;

// The script declarations (…C: to the compiler, or as completion lines) and
// run-time bindings (…R) of the report's element and band classes, one pair
// per entry of the report class registry.
namespace ReportClassScripts {
void BandC(ScriptLibrary *Compiler, TCompletionList *List);
void BandR(ScriptLibrary &Exec);
void LabelC(ScriptLibrary *Compiler, TCompletionList *List);
void LabelR(ScriptLibrary &Exec);
void ExprLabelC(ScriptLibrary *Compiler, TCompletionList *List);
void ExprLabelR(ScriptLibrary &Exec);
void SysLabelC(ScriptLibrary *Compiler, TCompletionList *List);
void SysLabelR(ScriptLibrary &Exec);
void VarLabelC(ScriptLibrary *Compiler, TCompletionList *List);
void VarLabelR(ScriptLibrary &Exec);
void MemoC(ScriptLibrary *Compiler, TCompletionList *List);
void MemoR(ScriptLibrary &Exec);
void DBTextC(ScriptLibrary *Compiler, TCompletionList *List);
void DBTextR(ScriptLibrary &Exec);
void DBMemoC(ScriptLibrary *Compiler, TCompletionList *List);
void DBMemoR(ScriptLibrary &Exec);
void FrameC(ScriptLibrary *Compiler, TCompletionList *List);
void FrameR(ScriptLibrary &Exec);
void RichC(ScriptLibrary *Compiler, TCompletionList *List);
void RichR(ScriptLibrary &Exec);
void ShapeC(ScriptLibrary *Compiler, TCompletionList *List);
void ShapeR(ScriptLibrary &Exec);
void PictureC(ScriptLibrary *Compiler, TCompletionList *List);
void PictureR(ScriptLibrary &Exec);
void DBRichC(ScriptLibrary *Compiler, TCompletionList *List);
void DBRichR(ScriptLibrary &Exec);
void DBPictureC(ScriptLibrary *Compiler, TCompletionList *List);
void DBPictureR(ScriptLibrary &Exec);
void BarcodeC(ScriptLibrary *Compiler, TCompletionList *List);
void BarcodeR(ScriptLibrary &Exec);
void GraphC(ScriptLibrary *Compiler, TCompletionList *List);
void GraphR(ScriptLibrary &Exec);
} // namespace ReportClassScripts
