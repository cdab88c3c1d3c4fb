#pragma once

#include "platform/labels/LabelEngine.h"

#include <QString>

#include <memory>

// The routines around the NiceLabel engine that the label action and the
// designer's label editor share.

// "NiceLabel" + Version + ".Engine"; ".Application" in its place when the
// file "ConnectToNice.txt" lies in Folder (the running program's folder
// unless given).
QString NiceProgId(const QString &Version);
QString NiceProgId(const QString &Version, const QString &Folder);

// A new engine by NiceProgId(Version) from the installed label backend;
// raises when there is none.
std::unique_ptr<NiceLabelEngine> NiceCreateEngine(const QString &Version);

// Ends the engine when there is one and lets it go.
void NiceRelease(std::unique_ptr<NiceLabelEngine> &Engine);

// The label the engine opens from the file; nullptr on any failure.
std::unique_ptr<NiceLabelDocument> NiceCall(NiceLabelEngine &Engine, const QString &FileName);
