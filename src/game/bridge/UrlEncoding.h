#pragma once
// Building addresses from outside text safely: percent-encoding, mail links, and the check
// that an address is a web page before anything opens it.

#include <string>

namespace game {

// Percent-encodes every byte except letters, digits, "-._~" and the bytes in `keep`.
std::string percentEncode(const std::string& text, const char* keep = "");

// A "mailto:" link. Every field is encoded, so no text can add header fields or change the
// recipient; line breaks in the body are sent as CR LF.
std::string mailtoUrl(const std::string& address, const std::string& subject,
                      const std::string& body);

// True for an "http://" or "https://" address with something after the scheme and no
// spaces or control characters.
bool isWebAddress(const std::string& address);

}  // namespace game
