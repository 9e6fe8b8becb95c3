#include "X11SpareKeyBinder.h"

#include "platform/Clock.h"
#include "x11/X11ReceiverPing.h"
#include "x11/X11SpareKeys.h"
#include "x11/Xcb.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <limits>

namespace velquin {

std::uint32_t X11SpareKeyBinder::keySymOf(char32_t character) {
    // Latin-1 keysyms are their code points; above, the Unicode keysyms (0x1000000 + code point)
    // are what Xlib, GTK and Qt all turn back into the character, where the legacy keysym some
    // characters also have (per mille, for one) is lost on GTK.
    if (character < 0x100)
        return character;
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return 0;
    return 0x1000000 + character;
}

X11SpareKeyBinder::X11SpareKeyBinder(X11SpareKeys& spareKeys, X11ReceiverPing& receiver)
    : spareKeys_(spareKeys), receiver_(receiver) {}

void X11SpareKeyBinder::begin(xcb_connection_t* connection, xcb_window_t root,
                              const QList<std::uint16_t>& spareKeyCodes) {
    connection_ = connection;
    root_ = root;
    slots_.clear();
    slotOfSym_.clear();
    for (std::uint16_t code : spareKeyCodes) {
        if (code <= 255)
            slots_ << Slot{code, 0, -1e9};
    }
    lastPressMark_ = 0;
    upcoming_.clear();
    cursor_ = 0;
    bindingsAtom_ = xcb::atom(connection, bindingsProperty);
}

void X11SpareKeyBinder::end(double lastPress) {
    xcb_connection_t* c = connection_;
    QList<Slot*> bound;
    for (Slot& slot : slots_) {
        if (slot.keySym != 0)
            bound << &slot;
    }
    if (!bound.isEmpty() && !xcb_connection_has_error(c)) {
        // The receiver may not have read the last keys yet.
        receiver_.waitUntilRead(lastPressMark_, lastPress);
        for (Slot* slot : bound)
            slot->keySym = 0;
        writeMapping(bound);
        recordBindings();
        xcb::sync(c);
    }
    for (Slot* slot : bound)
        spareKeys_.release(slot->keyCode, std::chrono::seconds(2));
    slots_.clear();
    slotOfSym_.clear();
    connection_ = nullptr;
}

void X11SpareKeyBinder::prepare(const QStringList& upcoming) {
    // Forget what was typed already, then queue the new stretch.
    upcoming_.erase(upcoming_.begin(), upcoming_.begin() + cursor_);
    cursor_ = 0;
    for (const QString& character : upcoming) {
        for (char32_t scalar : character.toUcs4()) {
            if (const std::uint32_t sym = keySymOf(scalar))
                upcoming_ << sym;
        }
    }
}

qsizetype X11SpareKeyBinder::nextUse(std::uint32_t sym) const {
    const qsizetype at = upcoming_.indexOf(sym, cursor_);
    return at < 0 ? std::numeric_limits<qsizetype>::max() : at;
}

std::optional<X11SpareKeyBinder::Key> X11SpareKeyBinder::keyFor(std::uint32_t sym) {
    // Where it stands among the announced characters (the layout may have typed one of them
    // after all): from there on they are still to come.
    qsizetype at = -1;
    for (qsizetype i = cursor_; i < std::min(cursor_ + 8, upcoming_.size()); ++i) {
        if (upcoming_[i] == sym) {
            at = i;
            break;
        }
    }
    if (at >= 0)
        cursor_ = at;
    if (!slotOfSym_.contains(sym) && !bindFor(sym))
        return std::nullopt;
    return Key{slots_[slotOfSym_.value(sym)].keyCode, sym, at};
}

void X11SpareKeyBinder::pressed(const Key& key, double when) {
    Slot& slot = slots_[slotOfSym_.value(key.keySym)];
    slot.lastUse = when;
    slot.pressMark = lastPressMark_ = receiver_.mark();
    if (key.position >= 0)
        cursor_ = key.position + 1;
}

int X11SpareKeyBinder::chooseSlot(std::uint32_t sym, const QSet<std::uint32_t>& batch,
                                  bool mayWait) {
    // A free key first; else the key whose character comes again last (or never), provided it
    // comes later than `sym` and the receiver has read it.
    const qsizetype needed = nextUse(sym);
    int best = -1;
    qsizetype bestUse = -1;
    for (int i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.keySym == 0)
            return i;
        if (batch.contains(slot.keySym))
            continue;
        const qsizetype use = nextUse(slot.keySym);
        if (use <= needed && needed != std::numeric_limits<qsizetype>::max())
            continue;
        if (!mayWait && !receiver_.isRead(slot.pressMark, slot.lastUse))
            continue;
        if (use > bestUse || (use == bestUse && slot.lastUse < slots_[best].lastUse)) {
            best = i;
            bestUse = use;
        }
    }
    return best;
}

bool X11SpareKeyBinder::bindFor(std::uint32_t sym) {
    if (slots_.isEmpty())
        return false;
    receiver_.readAnswers();
    // The character needed now, and with it the next ones that need a key too, as far as keys
    // can be had without waiting: one keymap change for all of them.
    QList<std::uint32_t> wanted{sym};
    for (qsizetype i = cursor_; i < upcoming_.size() && wanted.size() < slots_.size(); ++i) {
        if (!slotOfSym_.contains(upcoming_[i]) && !wanted.contains(upcoming_[i]))
            wanted << upcoming_[i];
    }
    QSet<std::uint32_t> batch;
    QList<Slot*> changed;
    for (std::uint32_t next : std::as_const(wanted)) {
        const bool first = changed.isEmpty();
        int chosen = chooseSlot(next, batch, false);
        if (chosen < 0 && first) {
            // Every key is still needed sooner or not yet read: wait for the best one.
            chosen = chooseSlot(next, batch, true);
            if (chosen < 0)
                chosen = chooseSlot(next, {}, true);
            if (chosen >= 0)
                receiver_.waitUntilRead(slots_[chosen].pressMark, slots_[chosen].lastUse);
        }
        if (chosen < 0)
            break;
        Slot& slot = slots_[chosen];
        if (slot.keySym != 0)
            slotOfSym_.remove(slot.keySym);
        slot.keySym = next;
        slot.lastUse = monotonicSeconds();
        slot.pressMark = receiver_.mark();
        slotOfSym_.insert(next, chosen);
        batch.insert(next);
        changed << &slot;
    }
    if (changed.isEmpty())
        return false;
    for (Slot* slot : changed)
        spareKeys_.add(slot->keyCode);
    recordBindings();
    writeMapping(changed);
    xcb::sync(connection_);
    // The receiver takes in the new keymap before the first press of a new binding.
    receiver_.waitForKeymapChange();
    return slotOfSym_.contains(sym);
}

void X11SpareKeyBinder::writeMapping(const QList<Slot*>& keys) {
    xcb_connection_t* c = connection_;
    QList<Slot*> sorted = keys;
    std::sort(sorted.begin(), sorted.end(),
              [](const Slot* a, const Slot* b) { return a->keyCode < b->keyCode; });
    // One request per run of consecutive key codes; each key gets its symbol on both levels.
    for (qsizetype start = 0; start < sorted.size();) {
        qsizetype end = start + 1;
        while (end < sorted.size() && sorted[end]->keyCode == sorted[end - 1]->keyCode + 1)
            ++end;
        QList<xcb_keysym_t> syms;
        for (qsizetype i = start; i < end; ++i)
            syms << sorted[i]->keySym << sorted[i]->keySym;
        xcb_change_keyboard_mapping(c, std::uint8_t(end - start),
                                    xcb_keycode_t(sorted[start]->keyCode), 2, syms.constData());
        start = end;
    }
    xcb_flush(c);
}

void X11SpareKeyBinder::recordBindings() {
    xcb_connection_t* c = connection_;
    if (bindingsAtom_ == XCB_ATOM_NONE)
        return;
    QList<std::uint32_t> pairs;
    for (const Slot& slot : std::as_const(slots_)) {
        if (slot.keySym != 0)
            pairs << slot.keyCode << slot.keySym;
    }
    if (pairs.isEmpty())
        xcb_delete_property(c, root_, bindingsAtom_);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root_, bindingsAtom_, XCB_ATOM_INTEGER, 32,
                            std::uint32_t(pairs.size()), pairs.constData());
}

int X11SpareKeyBinder::restoreLeftoverBindings(xcb_connection_t* c) {
    if (!c || xcb_connection_has_error(c))
        return 0;
    xcb_screen_t* screen = xcb::screen(c);
    const xcb_atom_t atom = xcb::atom(c, bindingsProperty);
    if (!screen || atom == XCB_ATOM_NONE)
        return 0;
    xcb::Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom, XCB_ATOM_INTEGER, 0, 1024), nullptr));
    if (!property || property->format != 32)
        return 0;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    const xcb_setup_t* setup = xcb_get_setup(c);
    int restored = 0;
    for (int i = 0; i + 1 < count; i += 2) {
        const std::uint32_t code = values[i];
        const std::uint32_t sym = values[i + 1];
        if (code < setup->min_keycode || code > setup->max_keycode)
            continue;
        // Only a key that still carries exactly the binding: one the layout has given a meaning
        // since is left alone.
        xcb::Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, xcb_keycode_t(code), 1), nullptr));
        if (!mapping)
            continue;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int width = mapping->keysyms_per_keycode;
        // The server repeats a binding in the second group.
        bool ours = width >= 2 && syms[0] == sym && syms[1] == sym;
        for (int level = 2; ours && level < width; ++level)
            ours = syms[level] == XCB_NO_SYMBOL || syms[level] == sym;
        if (!ours)
            continue;
        const xcb_keysym_t none[] = {XCB_NO_SYMBOL, XCB_NO_SYMBOL};
        xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(code), 2, none);
        ++restored;
    }
    xcb_delete_property(c, screen->root, atom);
    xcb::sync(c);
    return restored;
}

QList<std::uint16_t> X11SpareKeyBinder::boundKeyCodes() const {
    QList<std::uint16_t> codes;
    for (const Slot& slot : slots_) {
        if (slot.keySym != 0)
            codes << slot.keyCode;
    }
    return codes;
}

} // namespace velquin
