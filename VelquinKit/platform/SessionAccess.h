#pragma once

namespace velquin {

/// What the desktop session lets this process do. Every call asks the session again.
class SessionAccess {
public:
    virtual ~SessionAccess() = default;
    /// Synthetic key events can reach other applications and global key presses can be watched.
    virtual bool inputInjectionAvailable() = 0;
    /// The pixels of the screen can be read.
    virtual bool screenReadable() = 0;
};

} // namespace velquin
