#pragma once

#include <string>
#include <string_view>

class QTextDocument;

// The rich edit's files: RTF, as far as the rich edit can express it (paragraphs and their
// alignment; font name, size and colour; bold, italic, underline and strike-through).
namespace gui_bridge {

std::string WriteRtf(const QTextDocument& document);

// Whether the bytes are an RTF document at all (else they are plain text lines).
bool IsRtf(std::string_view bytes);

// Replaces the document's content. Control words it does not know are skipped; at a damage (a
// broken escape, the end of the file inside a group) it keeps what came before.
void ReadRtf(std::string_view bytes, QTextDocument& document);

}  // namespace gui_bridge
