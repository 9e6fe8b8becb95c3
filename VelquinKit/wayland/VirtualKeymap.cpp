/*
 * Gives each wanted character a key of its own, writes that assignment as XKB text and puts such
 * text into a memory file for the compositor. The constructor hands out the codes, keyCode looks
 * them up and text writes them out. Both views agree because a character's code in keys_ is
 * firstCharacterKey plus its index in keysyms_, so the two containers must grow together.
 */
#include "wayland/VirtualKeymap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

QByteArray keysymName(std::uint32_t keysym) {
    char name[64];
    // A keysym without a name is written as a hexadecimal number, which the XKB text format
    // accepts in a name's place.
    if (xkb_keysym_get_name(keysym, name, sizeof name) <= 0)
        return QByteArray("0x") + QByteArray::number(keysym, 16);
    return QByteArray(name);
}

} // namespace

VirtualKeymap::VirtualKeymap(const QList<char32_t>& characters) {
    for (const char32_t character : characters) {
        if (keysyms_.size() >= capacity)
            break;
        if (keys_.contains(character))
            continue;
        // Latin-1 as its own keysyms (the same numbers); every other character as its Unicode
        // keysym, which every toolkit translates, where some lack the legacy ones (GTK 3 types
        // nothing for "permille").
        if (character < 0x20 || (character >= 0x7F && character < 0xA0) || character > 0x10FFFF ||
            (character >= 0xD800 && character <= 0xDFFF))
            continue;
        // é (U+00E9) becomes keysym 0xE9, and € (U+20AC) becomes 0x10020AC.
        const xkb_keysym_t keysym =
            character < 0x100 ? xkb_utf32_to_keysym(character) : (0x1000000 | character);
        // The size is read before the keysym is appended, so it is the new entry's index. For a,
        // b, a the keys are 12 and 13, and the second a is skipped; skipped characters use up no
        // key.
        keys_.insert(character, std::uint16_t(firstCharacterKey + keysyms_.size()));
        keysyms_ << keysym;
    }
}

int keymapFile(const QByteArray& text) {
    const int fd = memfd_create("velquin-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    // The compositor maps the file including its terminating zero.
    const qsizetype size = text.size() + 1;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(size - done));
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += n;
    }
    // Sealing has to follow the last write, since the write seal refuses any later one. From then
    // on neither the size nor the content can change under a process that maps the file.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE);
    return fd;
}

std::optional<std::uint16_t> VirtualKeymap::keyCode(char32_t character) const {
    const auto it = keys_.constFind(character);
    if (it == keys_.cend())
        return std::nullopt;
    return *it;
}

QByteArray VirtualKeymap::text() const {
    QByteArray keycodes = "  xkb_keycodes \"velquin\" {\n    minimum = 8;\n    maximum = 255;\n";
    keycodes += "    <SHFT> = " + QByteArray::number(shiftKey) + ";\n";
    keycodes += "    <RTRN> = " + QByteArray::number(returnKey) + ";\n";
    keycodes += "    <TAB> = " + QByteArray::number(tabKey) + ";\n";
    QByteArray symbols = "  xkb_symbols \"velquin\" {\n"
                         "    key <SHFT> { [ Shift_L ] };\n"
                         "    key <RTRN> { [ Return ] };\n"
                         "    key <TAB> { [ Tab ] };\n"
                         "    modifier_map Shift { <SHFT> };\n";
    // Key names and codes both follow the index: entry 0 is <C0> with code 12, entry 1 is <C1>
    // with code 13. The codes match those the constructor stored in keys_.
    for (int i = 0; i < keysyms_.size(); ++i) {
        const QByteArray key = "<C" + QByteArray::number(i) + ">";
        keycodes += "    " + key + " = " + QByteArray::number(firstCharacterKey + i) + ";\n";
        symbols += "    key " + key + " { [ " + keysymName(keysyms_[i]) + " ] };\n";
    }
    keycodes += "  };\n";
    symbols += "  };\n";
    return "xkb_keymap {\n" + keycodes +
           "  xkb_types \"velquin\" {\n"
           "    type \"ONE_LEVEL\" { modifiers = none; level_name[Level1] = \"Any\"; };\n"
           "  };\n"
           "  xkb_compatibility \"velquin\" {\n"
           "    interpret Shift_L { action = SetMods(modifiers = Shift); };\n"
           "  };\n" +
           symbols + "};\n";
}

} // namespace velquin
