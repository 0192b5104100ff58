// Writing the document out as the plain text file ASCII.DOX in the current
// directory.
#pragma once

// Returns after the user's key; a file that cannot be written ends the
// program with a fatal message instead.
void exportPlainText();
