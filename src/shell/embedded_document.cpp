#include "shell/embedded_document.h"

EmbeddedBytes documentImage() { return embeddedContent(documentArea); }

void readDocumentHeader() { readDocumentHeaderFrom(documentImage().data); }
