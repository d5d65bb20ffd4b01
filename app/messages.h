// The [Message] texts: one table of keys and built-in texts, read from the ini file at the moment of showing.
#pragma once

#include <string>
#include <vector>

// The text of a [Message] key (the built-in English text when the ini file has none).
std::string MessageText(const char* key);
// The text of a [Message] key with each "%s" in turn replaced by the next of `args` (taken literally, so an
// ini text can never reach a format routine); further "%s" stay as written.
std::string MessageTextWith(const char* key, const std::vector<std::string>& args);
// A message's first line with the reason beneath it as a paragraph of its own (the text alone when there is
// no reason).
std::string WithReason(const std::string& text, const std::string& reason);
// An error or information box with that text: OK, information icon, caption g_Var.MsgTitle.
void ShowMessage(const char* key);
// A Yes/No question with that text and no icon; true for Yes.
bool AskQuestion(const char* key);
// The same boxes for a ready text.
void ShowMessageText(const std::string& text);
