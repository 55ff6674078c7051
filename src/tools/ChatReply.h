#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The answer text of a chat-completion reply: "choices"[0]."message"."content", untouched. Anything else (not
// JSON, not an object, no or empty "choices", a choice that is not an object, no "message" object, no string
// "content") is no answer; error replies of the service have no "choices" and end up here too.
[[nodiscard]] std::optional<QString> parseChatReply(const QByteArray &body);

// The service's own explanation in an error reply, "error"."message" (OpenAI's shape), untouched; empty when
// the body has none.
[[nodiscard]] QString chatErrorMessage(const QByteArray &body);
