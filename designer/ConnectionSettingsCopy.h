#pragma once

class TConnection;

// Makes target's settings a copy of source's, through the kind's own copy
// (which also copies the table definitions of the file and local kinds).
// Both must be of the same class; another class raises the kind's error.
void CopyConnectionSettings(TConnection &target, const TConnection &source);
