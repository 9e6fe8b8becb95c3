#pragma once

#include "platform/Pasteboard.h"

namespace velquin {

/// The X11 CLIPBOARD selection, through Qt's clipboard (main thread only).
class X11Pasteboard final : public Pasteboard {
public:
    std::optional<QString> string() override;
    void setString(const QString& text) override;
};

} // namespace velquin
