/*
 * Serves a QMenu over D-Bus as a dbusmenu object, so that a panel in another process can draw it
 * and send clicks back. Actions get numeric ids the first time a layout reaches them, and id 0
 * stands for the root menu. Reads turn actions into property maps that leave defaults out, and
 * remember in sent_ the full map of each item read. Going the other way, an event filter on the
 * menus gathers changes, and a zero-length timer turns them into one signal: a new revision when
 * items came or went, else the differences from sent_. Panel events are translated into QAction
 * triggers and the menus' own show and hide signals.
 */
#include "DBusMenuExporter.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QBuffer>
#include <QDBusMessage>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <utility>

namespace velquin {

namespace {

/// Qt's mnemonic marks ("&File", "&&") in dbusmenu's ("_File", "__" for an underscore).
QString dbusLabel(const QString& text) {
    // For example "&Save_as" becomes "_Save__as" and "Cut && Paste" becomes "Cut & Paste". A
    // literal underscore has to be doubled, or the panel would take it for a mnemonic mark.
    QString label;
    label.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                label += QLatin1Char('&');
                // Skips the second ampersand of the pair, which would otherwise be read as a
                // mnemonic mark of its own.
                ++i;
            } else {
                label += QLatin1Char('_');
            }
        } else if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

/// The name of a key as X keysyms name it, which GTK's parser reads.
QString gtkKeyName(int key) {
    // Punctuation, editing and navigation keys need the table because their keysym names differ
    // from Qt's portable text: Page Up is "PgUp" to Qt and "Page_Up" here. Letters and digits fall
    // through to the portable text at the end.
    static const QHash<int, QString> names{
        {Qt::Key_Comma, QStringLiteral("comma")},
        {Qt::Key_Period, QStringLiteral("period")},
        {Qt::Key_Plus, QStringLiteral("plus")},
        {Qt::Key_Minus, QStringLiteral("minus")},
        {Qt::Key_Equal, QStringLiteral("equal")},
        {Qt::Key_Slash, QStringLiteral("slash")},
        {Qt::Key_Backslash, QStringLiteral("backslash")},
        {Qt::Key_Semicolon, QStringLiteral("semicolon")},
        {Qt::Key_Apostrophe, QStringLiteral("apostrophe")},
        {Qt::Key_BracketLeft, QStringLiteral("bracketleft")},
        {Qt::Key_BracketRight, QStringLiteral("bracketright")},
        {Qt::Key_QuoteLeft, QStringLiteral("grave")},
        {Qt::Key_Space, QStringLiteral("space")},
        {Qt::Key_Escape, QStringLiteral("Escape")},
        {Qt::Key_Tab, QStringLiteral("Tab")},
        {Qt::Key_Backspace, QStringLiteral("BackSpace")},
        {Qt::Key_Return, QStringLiteral("Return")},
        {Qt::Key_Enter, QStringLiteral("KP_Enter")},
        {Qt::Key_Insert, QStringLiteral("Insert")},
        {Qt::Key_Delete, QStringLiteral("Delete")},
        {Qt::Key_Home, QStringLiteral("Home")},
        {Qt::Key_End, QStringLiteral("End")},
        {Qt::Key_PageUp, QStringLiteral("Page_Up")},
        {Qt::Key_PageDown, QStringLiteral("Page_Down")},
        {Qt::Key_Left, QStringLiteral("Left")},
        {Qt::Key_Right, QStringLiteral("Right")},
        {Qt::Key_Up, QStringLiteral("Up")},
        {Qt::Key_Down, QStringLiteral("Down")},
    };
    if (const auto it = names.constFind(key); it != names.cend())
        return *it;
    // Qt numbers the function keys consecutively, so the distance from F1 gives the number: Key_F5
    // - Key_F1 + 1 is 5, hence "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

/// The name of a key as Qt's parser reads it: the character, but for the two that dbusmenu names
/// in every toolkit.
QString qtKeyName(int key) {
    if (key == Qt::Key_Plus)
        return QStringLiteral("plus");
    if (key == Qt::Key_Minus)
        return QStringLiteral("minus");
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

/// `icon` as the PNG panels take, kept: panels read the whole menu again at every change.
QByteArray iconPng(const QIcon& icon) {
    // Keyed by QIcon::cacheKey, which changes when an icon's contents change, so a changed icon is
    // encoded anew and its old entry is merely unused.
    static QHash<qint64, QByteArray> encoded;
    if (const auto it = encoded.constFind(icon.cacheKey()); it != encoded.cend())
        return *it;
    // Bounds the cache for a program that keeps making new icons. At 64 entries everything goes at
    // once, and the icons still in use are encoded again at the next read.
    if (encoded.size() >= 64)
        encoded.clear();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(QSize(16, 16), 1.0).toImage().save(&buffer, "PNG");
    encoded.insert(icon.cacheKey(), png);
    return png;
}

/// Only the properties named in `names`, or all when none is named.
QVariantMap only(QVariantMap properties, const QStringList& names) {
    // The map was passed by value, so erasing here leaves the caller's full copy intact; layoutOf
    // and GetGroupProperties store that copy in sent_. The loop takes its next iterator from
    // erase, since the erased one is no longer valid.
    if (!names.isEmpty()) {
        for (auto it = properties.begin(); it != properties.end();)
            it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
    }
    return properties;
}

constexpr const char* invalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr const char* limitsExceeded = "org.freedesktop.DBus.Error.LimitsExceeded";

/// The most a reply may carry. The bus drops a connection that sends a message over its limit
/// (32 MiB unless configured), and with it Velquin's name and tray item: a reply that would come
/// near it is refused instead. A whole menu takes some tens of kilobytes.
constexpr qsizetype replyLimit = 8 * 1024 * 1024;

/// About the bytes `properties` take in a message.
qsizetype propertiesSize(const QVariantMap& properties) {
    // An estimate for comparing with replyLimit, not the exact wire size: fixed allowances stand
    // for signatures, lengths and padding. A lone label "Quit" counts 16 + 16 + 5 for the key + 4
    // * 3 for the text = 49. A UTF-16 unit takes at most three bytes in UTF-8, hence the factor
    // for strings.
    qsizetype size = 16;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        size += 16 + it.key().size();
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::QByteArray)
            size += value.toByteArray().size();
        else if (value.typeId() == QMetaType::QString)
            size += value.toString().size() * 3;
        else
            size += 64;
    }
    return size;
}

/// `ids` without repeats, in their first order: a caller gets each item once, however often it
/// names it.
QList<int> distinct(const QList<int>& ids) {
    // The set answers whether an id was seen and the list keeps the order: 3, 1, 3 gives 3, 1.
    QList<int> once;
    QSet<int> seen;
    for (const int id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            once << id;
        }
    }
    return once;
}

/// What an item that does not set a property has, as dbusmenu defines it; none for a name
/// dbusmenu does not know.
QVariant defaultProperty(const QString& name) {
    // These are the values that properties() leaves out of its map, so GetProperty can still
    // answer for them. An unknown name yields an invalid QVariant, which GetProperty tells apart
    // from valid but empty defaults such as the empty label.
    static const QHash<QString, QVariant> defaults{
        {QStringLiteral("type"), QStringLiteral("standard")},
        {QStringLiteral("label"), QString()},
        {QStringLiteral("enabled"), true},
        {QStringLiteral("visible"), true},
        {QStringLiteral("icon-name"), QString()},
        {QStringLiteral("icon-data"), QByteArray()},
        {QStringLiteral("shortcut"), QVariant::fromValue(sni::MenuShortcut())},
        {QStringLiteral("toggle-type"), QString()},
        {QStringLiteral("toggle-state"), -1},
        {QStringLiteral("children-display"), QString()},
        {QStringLiteral("disposition"), QStringLiteral("normal")},
        {QStringLiteral("accessible-desc"), QString()},
    };
    return defaults.value(name);
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QDBusConnection bus, QString path,
                                   KeyNames keyNames, QObject* parent)
    : QObject(parent), menu_(menu), bus_(std::move(bus)), path_(std::move(path)),
      keyNames_(keyNames) {
    // The D-Bus types must be known to Qt before the object is registered, since its slots and
    // signals carry them. The root menu is watched from the start; submenus are added as layoutOf
    // meets them.
    sni::registerTypes();
    watch(menu);
    bus_.registerObject(path_, this,
                        QDBusConnection::ExportScriptableSlots |
                            QDBusConnection::ExportScriptableSignals |
                            QDBusConnection::ExportAllProperties);
}

DBusMenuExporter::~DBusMenuExporter() {
    bus_.unregisterObject(path_);
}

QString DBusMenuExporter::textDirection() const {
    // Read from the application at each request, so there is no stored direction to keep up to
    // date.
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

DBusMenuExporter::KeyNames DBusMenuExporter::keyNamesFor(const QString& currentDesktop) {
    // The value is a colon-separated list, and a single KDE or LXQt entry anywhere in it selects
    // Qt's names. "ubuntu:GNOME" gives gtk, as does an empty string.
    for (const QString& desktop : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0 ||
            desktop.compare(QLatin1String("LXQt"), Qt::CaseInsensitive) == 0)
            return KeyNames::qt;
    }
    return KeyNames::gtk;
}

sni::MenuShortcut DBusMenuExporter::shortcutNames(const QKeySequence& sequence, KeyNames keyNames) {
    // One inner list for each key press of the sequence, modifiers first and the key last:
    // Ctrl+Shift+S gives [[Control, Shift, S]], and Ctrl+K, Ctrl+C gives [[Control, K], [Control,
    // C]].
    sni::MenuShortcut shortcut;
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        QStringList names;
        if (modifiers & Qt::ControlModifier)
            names << QStringLiteral("Control");
        if (modifiers & Qt::AltModifier)
            names << QStringLiteral("Alt");
        if (modifiers & Qt::ShiftModifier)
            names << QStringLiteral("Shift");
        if (modifiers & Qt::MetaModifier)
            names << QStringLiteral("Super");
        names << (keyNames == KeyNames::qt ? qtKeyName(combination.key())
                                           : gtkKeyName(combination.key()));
        shortcut << names;
    }
    return shortcut;
}

QVariantMap DBusMenuExporter::properties(const QAction* action, KeyNames keyNames) {
    // Holds just what differs from dbusmenu's defaults, apart from the label, which every item but
    // a separator carries. An absent key therefore means the default, and changed() relies on this
    // when it reports a key that disappeared as removed.
    QVariantMap properties;
    if (!action->isVisible())
        properties.insert(QStringLiteral("visible"), false);
    if (action->isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        // A separator has no label, state or icon to tell; visibility was set before this return
        // so that hidden separators stay hidden.
        return properties;
    }
    properties.insert(QStringLiteral("label"), dbusLabel(action->text()));
    if (!action->isEnabled())
        properties.insert(QStringLiteral("enabled"), false);
    if (action->menu())
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    if (action->isCheckable()) {
        const bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
        properties.insert(QStringLiteral("toggle-type"),
                          radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
        // Written for the unchecked state too, because the default is -1, which means neither on
        // nor off.
        properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
    }
    if (!action->shortcut().isEmpty())
        properties.insert(QStringLiteral("shortcut"),
                          QVariant::fromValue(shortcutNames(action->shortcut(), keyNames)));
    if (!action->icon().isNull())
        properties.insert(QStringLiteral("icon-data"), iconPng(action->icon()));
    return properties;
}

int DBusMenuExporter::idOf(QAction* action) {
    // An action keeps its id as long as it lives, so ids a panel has read stay valid across layout
    // updates.
    if (const auto it = ids_.constFind(action); it != ids_.cend())
        return *it;
    const int id = nextId_++;
    ids_.insert(action, id);
    actions_.insert(id, action);
    // The captured pointer serves purely as a key here and is not dereferenced: when destroyed is
    // emitted the QAction part is already gone. Dropping it from changedActions_ matters most,
    // since the delayed update in changed() calls properties() on what it finds there.
    connect(action, &QObject::destroyed, this, [this, action, id] {
        ids_.remove(action);
        actions_.remove(id);
        sent_.remove(id);
        changedActions_.remove(action);
    });
    return id;
}

QAction* DBusMenuExporter::actionOf(int id) const {
    // An id not handed out, or whose action was destroyed, gives null; callers use that as the
    // test for an unknown item.
    return actions_.value(id).data();
}

QMenu* DBusMenuExporter::menuOf(int id) const {
    // Null has two meanings for other ids, an unknown item or one without a submenu, so callers
    // that must tell them apart also ask actionOf.
    if (id == 0)
        return menu_.data();
    const QAction* action = actionOf(id);
    return action ? action->menu() : nullptr;
}

void DBusMenuExporter::watch(QMenu* menu) {
    // layoutOf calls this for the same menus at each read; the mark on the menu makes the repeats
    // do nothing. Null is accepted.
    if (!menu || menu->property("velquinExported").toBool())
        return;
    menu->setProperty("velquinExported", true);
    menu->installEventFilter(this);
}

sni::MenuLayout DBusMenuExporter::layoutOf(int id, QMenu* menu, int depth,
                                           const QStringList& names) {
    // Depth counts the levels still to descend: 0 gives the item alone, 1 adds its children, and a
    // negative depth takes the whole tree. A nonzero id must belong to a living action, because
    // properties() dereferences it; GetLayout checks its parent id first, and the recursion uses
    // ids fresh from idOf.
    sni::MenuLayout layout;
    layout.id = id;
    if (id != 0) {
        const QVariantMap all = properties(actionOf(id), keyNames_);
        // Keeps the full map even when the caller asked for a few names, so that changed()
        // compares against the item's whole state and not against a filtered part.
        sent_.insert(id, all);
        layout.properties = only(all, names);
    } else {
        layout.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    if (!menu || depth == 0)
        return layout;
    watch(menu);
    for (QAction* action : menu->actions()) {
        const int child = idOf(action);
        // Done here as well as in the recursive call, because at the last level that call returns
        // before its own watch. Items added to a submenu the panel has not yet read are then
        // noticed too.
        if (QMenu* submenu = action->menu())
            watch(submenu);
        layout.children << layoutOf(child, action->menu(), depth < 0 ? -1 : depth - 1, names);
    }
    return layout;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 sni::MenuLayout& layout) {
    // sendErrorReply suppresses the normal reply, so the values returned after it do not reach the
    // caller.
    if (parentId != 0 && !actionOf(parentId)) {
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No item %1").arg(parentId));
        return 0;
    }
    layout = layoutOf(parentId, menuOf(parentId), recursionDepth, propertyNames);
    // Measured once the tree is built, with the names filter applied, so a caller refused here can
    // ask for fewer levels or properties.
    if (sizeOf(layout) > replyLimit) {
        layout = {};
        sendErrorReply(QLatin1String(limitsExceeded), QStringLiteral("The menu is too large"));
        return 0;
    }
    // The revision as of this reading. It rises with each LayoutUpdated, which lets a caller see
    // whether its copy is older than the announced one.
    return revision_;
}

qsizetype DBusMenuExporter::sizeOf(const sni::MenuLayout& layout) {
    qsizetype size = propertiesSize(layout.properties);
    for (const sni::MenuLayout& child : layout.children)
        size += sizeOf(child);
    return size;
}

sni::MenuItemList DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                       const QStringList& propertyNames) {
    sni::MenuItemList items;
    qsizetype size = 0;
    // Unknown ids are left out of the answer instead of failing it, since an item may disappear
    // between the panel's layout read and this call.
    for (const int id : distinct(ids)) {
        const QAction* action = actionOf(id);
        if (!action)
            continue;
        const QVariantMap all = properties(action, keyNames_);
        sent_.insert(id, all);
        items << sni::MenuItem{id, only(all, propertyNames)};
        size += propertiesSize(items.constLast().properties);
        // Checked after each item, so an oversized request stops early and does not first build
        // the whole list.
        if (size > replyLimit) {
            sendErrorReply(QLatin1String(limitsExceeded),
                           QStringLiteral("Too many items asked for at once"));
            return {};
        }
    }
    return items;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
    // The root has no action of its own, so id 0 passes the check with a null action. Its one
    // explicit property is children-display; the other names fall back to the defaults. Unlike the
    // group and layout reads, this leaves sent_ alone.
    const QAction* action = id == 0 ? nullptr : actionOf(id);
    if (id != 0 && !action) {
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No item %1").arg(id));
        return {};
    }
    // An empty value cannot travel: a property the item does not set is answered with its
    // default, and a name dbusmenu does not know with an error.
    QVariant value = action ? properties(action, keyNames_).value(name) : QVariant();
    if (!action && name == QLatin1String("children-display"))
        value = QStringLiteral("submenu");
    if (!value.isValid())
        value = defaultProperty(name);
    if (!value.isValid()) {
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No property %1").arg(name));
        return {};
    }
    return QDBusVariant(value);
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventId) {
    // False means an unknown item and nothing else. A click on a disabled item or on one that
    // opens a submenu, and an event name not handled here, do nothing and still count as accepted.
    QAction* action = actionOf(id);
    QMenu* menu = menuOf(id);
    if (id != 0 && !action)
        return false;
    if (eventId == QLatin1String("clicked")) {
        // After the answer has gone: what it starts may take a while.
        if (action && action->isEnabled() && !action->menu())
            QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    } else if (eventId == QLatin1String("opened")) {
        // The panel draws the menu itself and the QMenu is not shown, so the signal is emitted by
        // hand for slots that fill or refresh the menu just before it opens.
        if (menu)
            emit menu->aboutToShow();
    } else if (eventId == QLatin1String("closed")) {
        if (menu)
            emit menu->aboutToHide();
    }
    return true;
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!handleEvent(id, eventId))
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No item %1").arg(id));
}

QList<int> DBusMenuExporter::EventGroup(const sni::MenuEventList& events) {
    QList<int> idErrors;
    // An event repeated in one group happens once.
    QSet<QPair<int, QString>> handled;
    for (const sni::MenuEvent& event : events) {
        const QPair<int, QString> key(event.id, event.eventId);
        if (handled.contains(key))
            continue;
        handled.insert(key);
        if (!handleEvent(event.id, event.eventId))
            idErrors << event.id;
    }
    // Only when every event names an unknown item is the whole group an error, as dbusmenu says.
    if (!events.isEmpty() && idErrors.size() == handled.size()) {
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No such items"));
        return {};
    }
    return idErrors;
}

bool DBusMenuExporter::AboutToShow(int id) {
    QMenu* menu = menuOf(id);
    if (id != 0 && !actionOf(id)) {
        sendErrorReply(QLatin1String(invalidArgs), QStringLiteral("No item %1").arg(id));
        return false;
    }
    // Slots run before the reply goes out, while the update for anything they change waits for the
    // event loop.
    if (menu)
        emit menu->aboutToShow();
    return false; // changes are told by LayoutUpdated
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    for (const int id : distinct(ids)) {
        // An unknown id is reported in idErrors and the rest are still handled; the returned list
        // of menus needing an update stays empty.
        if (id != 0 && !actionOf(id)) {
            idErrors << id;
            continue;
        }
        if (QMenu* menu = menuOf(id))
            emit menu->aboutToShow();
    }
    return {};
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        // Additions and removals need a fresh layout, whereas a changed action is recorded by
        // itself so that its properties can be compared later.
        layoutChanged_ = true;
        changed();
        break;
    case QEvent::ActionChanged:
        if (QAction* action = static_cast<QActionEvent*>(event)->action())
            changedActions_.insert(action);
        changed();
        break;
    default:
        break;
    }
    // The base class returns false, so the menu still receives the event and handles it as usual.
    return QObject::eventFilter(watched, event);
}

void DBusMenuExporter::changed() {
    // Several changes at once make one update.
    if (changePending_)
        return;
    changePending_ = true;
    // Runs once control is back in the event loop, after the code now changing the menu has
    // finished. With this object as context, the call is dropped if the exporter is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        // Flag and set are emptied before any signal goes out, so a change made while this runs
        // schedules an update of its own. The set is emptied even when the layout changed, since
        // the new reading covers those properties.
        const QSet<QAction*> actions = std::exchange(changedActions_, {});
        if (std::exchange(layoutChanged_, false)) {
            // Items came or went: the panel reads the menu again, properties and all.
            ++revision_;
            emit LayoutUpdated(revision_, 0);
            return;
        }
        // Only properties changed: the panel is told which, for the items it has read.
        sni::MenuItemList updated;
        sni::MenuItemKeysList removed;
        for (QAction* action : actions) {
            // An item without an entry in sent_ was not read by a panel, so there is no earlier
            // state to correct.
            const auto id = ids_.constFind(action);
            if (id == ids_.cend() || !sent_.contains(*id))
                continue;
            // Disabling an item adds enabled = false to its map, which goes out as a change;
            // enabling it again takes the key away, which goes out as removed and returns the
            // panel to the default of true.
            const QVariantMap now = properties(action, keyNames_);
            const QVariantMap before = sent_.value(*id);
            QVariantMap changes;
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                if (before.value(it.key()) != it.value())
                    changes.insert(it.key(), it.value());
            }
            QStringList gone;
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (!now.contains(it.key()))
                    gone << it.key();
            }
            // The new map becomes the basis for the next comparison; without this step the same
            // difference would be announced again at the item's next change.
            sent_.insert(*id, now);
            if (!changes.isEmpty())
                updated << sni::MenuItem{*id, changes};
            if (!gone.isEmpty())
                removed << sni::MenuItemKeys{*id, gone};
        }
        if (!updated.isEmpty() || !removed.isEmpty())
            emit ItemsPropertiesUpdated(updated, removed);
    });
}

} // namespace velquin
