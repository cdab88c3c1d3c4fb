#pragma once

#include "platform/streaming/StreamObject.h"

class TJuxtornServerFile;

// The component text form of the trigger file, with what it needs beyond
// plain component streaming: secrets (the properties a class names in its
// class info "SecretProperties") are kept in their stored form, and a block
// that the model cannot hold (an unregistered class, a class in the wrong
// place) is reported and left out, so that the rest of the file still reads.
namespace TriggerFileText {

// The text tree of the trigger file object, secrets in stored form.
StreamObject write(const TJuxtornServerFile &file);

// Makes a parsed tree ready for the component reader: leaves out the
// blocks it cannot hold and turns stored secrets back into their values;
// each problem is shown through the read-error handler. A secret that this
// machine cannot read becomes empty.
void prepareForReading(StreamObject &tree);

} // namespace TriggerFileText
