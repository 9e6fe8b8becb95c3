<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name></name>
    <message id="about.credits.prefix">
        <source>Made by </source>
        <translation>Made by </translation>
    </message>
    <message id="about.description">
        <source>Velquin types your clipboard as real keystrokes into remote consoles, virtual machines and forms that refuse pasting, reads text off the screen, and keeps your last ten copied texts at hand.</source>
        <translation>Velquin types your clipboard as real keystrokes into remote consoles, virtual machines and forms that refuse pasting, reads text off the screen, and keeps your last ten copied texts at hand.</translation>
    </message>
    <message id="about.privacy">
        <source>Everything stays on this computer.</source>
        <translation>Everything stays on this computer.</translation>
    </message>
    <message id="about.tagline">
        <source>Types what you can’t paste.</source>
        <translation>Types what you can’t paste.</translation>
    </message>
    <message id="about.version">
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message id="alert.accessibility.message">
        <source>Typing needs an X11 session whose display server accepts synthetic key presses (the XTEST and XInput 2 extensions). On a Wayland session, log out and choose an X11 (Xorg) session on the login screen.</source>
        <translation>Typing needs an X11 session whose display server accepts synthetic key presses (the XTEST and XInput 2 extensions). On a Wayland session, log out and choose an X11 (Xorg) session on the login screen.</translation>
    </message>
    <message id="alert.accessibility.title">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin cannot type in this session</translation>
    </message>
    <message id="alert.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="alert.copyAddress">
        <source>Copy Address</source>
        <translation>Copy Address</translation>
    </message>
    <message id="alert.launchAtLogin.failed">
        <source>Start at login could not be changed</source>
        <translation>Start at login could not be changed</translation>
    </message>
    <message id="alert.linkNotOpened.message">
        <source>No program on this computer opened it. You can copy the address and open it in a web browser.</source>
        <translation>No program on this computer opened it. You can copy the address and open it in a web browser.</translation>
    </message>
    <message id="alert.linkNotOpened.title">
        <source>Velquin could not open this address</source>
        <translation>Velquin could not open this address</translation>
    </message>
    <message id="alert.ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="alert.openSettings">
        <source>Show Help</source>
        <translation>Show Help</translation>
    </message>
    <message id="alert.relaunchFailed.message">
        <source>The new language needs a new start, but the Velquin program could not be started again (it may have been moved or removed by an update). Velquin keeps running; quit it and start it again yourself.</source>
        <translation>The new language needs a new start, but the Velquin program could not be started again (it may have been moved or removed by an update). Velquin keeps running; quit it and start it again yourself.</translation>
    </message>
    <message id="alert.relaunchFailed.title">
        <source>Velquin could not restart</source>
        <translation>Velquin could not restart</translation>
    </message>
    <message id="alert.screen.message">
        <source>The desktop did not let Velquin read the screen. On GNOME and KDE Plasma, allow screenshots when the desktop asks: it asks again at your next capture. Wayland desktops that offer no way to read the screen need an X11 session. Text you select in an application can still be captured.</source>
        <translation>The desktop did not let Velquin read the screen. On GNOME and KDE Plasma, allow screenshots when the desktop asks: it asks again at your next capture. Wayland desktops that offer no way to read the screen need an X11 session. Text you select in an application can still be captured.</translation>
    </message>
    <message id="alert.screen.title">
        <source>Velquin cannot read the screen</source>
        <translation>Velquin cannot read the screen</translation>
    </message>
    <message id="alert.writeBindingsFailed.message">
        <source>GNOME’s keyboard settings refused them. Add them yourself in Settings › Keyboard › Custom Shortcuts: “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>GNOME’s keyboard settings refused them. Add them yourself in Settings › Keyboard › Custom Shortcuts: “velquin --type-clipboard” and “velquin --capture”.</translation>
    </message>
    <message id="alert.writeBindingsFailed.title">
        <source>The shortcuts could not be added</source>
        <translation>The shortcuts could not be added</translation>
    </message>
    <message id="coexist.continue">
        <source>Keep Both</source>
        <translation>Keep Both</translation>
    </message>
    <message id="coexist.failed.message">
        <source>Brindle did not quit. Quit it from its own menu.</source>
        <translation>Brindle did not quit. Quit it from its own menu.</translation>
    </message>
    <message id="coexist.failed.title">
        <source>Brindle is still running</source>
        <translation>Brindle is still running</translation>
    </message>
    <message id="coexist.message">
        <source>Brindle and Velquin use the same keyboard shortcuts, so one of them may not respond. Quit Brindle while you use Velquin?</source>
        <translation>Brindle and Velquin use the same keyboard shortcuts, so one of them may not respond. Quit Brindle while you use Velquin?</translation>
    </message>
    <message id="coexist.quit">
        <source>Quit Brindle</source>
        <translation>Quit Brindle</translation>
    </message>
    <message id="coexist.title">
        <source>Brindle is running too</source>
        <translation>Brindle is running too</translation>
    </message>
    <message id="delay.immediate">
        <source>Immediate</source>
        <translation>Immediate</translation>
    </message>
    <message id="delay.oneSecond">
        <source>1 second</source>
        <translation>1 second</translation>
    </message>
    <message id="delay.threeSeconds">
        <source>3 seconds</source>
        <translation>3 seconds</translation>
    </message>
    <message id="gnome.shortcut.capture">
        <source>Velquin: Capture Text</source>
        <translation>Velquin: Capture Text</translation>
    </message>
    <message id="gnome.shortcut.type">
        <source>Velquin: Type Clipboard</source>
        <translation>Velquin: Type Clipboard</translation>
    </message>
    <message id="mainmenu.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="mainmenu.cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="mainmenu.edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="mainmenu.paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="mainmenu.selectAll">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="menu.about">
        <source>About Velquin</source>
        <translation>About Velquin</translation>
    </message>
    <message id="menu.capture">
        <source>Capture Text</source>
        <translation>Capture Text</translation>
    </message>
    <message id="menu.header.needsAccess">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin cannot type in this session</translation>
    </message>
    <message id="menu.header.ready">
        <source>Velquin is ready</source>
        <translation>Velquin is ready</translation>
    </message>
    <message id="menu.history">
        <source>Clipboard History</source>
        <translation>Clipboard History</translation>
    </message>
    <message id="menu.history.clear">
        <source>Clear History</source>
        <translation>Clear History</translation>
    </message>
    <message id="menu.history.empty">
        <source>No copied text yet</source>
        <translation>No copied text yet</translation>
    </message>
    <message id="menu.quit">
        <source>Quit Velquin</source>
        <translation>Quit Velquin</translation>
    </message>
    <message id="menu.settings">
        <source>Settings…</source>
        <translation>Settings…</translation>
    </message>
    <message id="menu.shortcutTaken">
        <source>%1 (%2 is taken)</source>
        <translation>%1 (%2 is taken)</translation>
    </message>
    <message id="menu.status.needsAccess">
        <source>Cannot Type</source>
        <translation>Cannot Type</translation>
    </message>
    <message id="menu.status.ready">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="menu.stopTyping">
        <source>Stop Typing</source>
        <translation>Stop Typing</translation>
    </message>
    <message id="menu.type">
        <source>Type Clipboard</source>
        <translation>Type Clipboard</translation>
    </message>
    <message id="menu.type.layout">
        <source>Type Clipboard (%1)</source>
        <translation>Type Clipboard (%1)</translation>
    </message>
    <message id="menu.updates">
        <source>Check for Updates…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message id="notify.busy.body">
        <source>Wait for the current text to finish, or press Escape to stop it.</source>
        <translation>Wait for the current text to finish, or press Escape to stop it.</translation>
    </message>
    <message id="notify.busy.title">
        <source>Already typing</source>
        <translation>Already typing</translation>
    </message>
    <message id="notify.cancelled.title">
        <source>Typing stopped</source>
        <translation>Typing stopped</translation>
    </message>
    <message id="notify.clipboardSilent.body">
        <source>The application that holds the clipboard did not hand over its text in time. Copy the text again, then try again.</source>
        <translation>The application that holds the clipboard did not hand over its text in time. Copy the text again, then try again.</translation>
    </message>
    <message id="notify.clipboardSilent.title">
        <source>The clipboard did not answer</source>
        <translation>The clipboard did not answer</translation>
    </message>
    <message id="notify.copied.title">
        <source>Text copied</source>
        <translation>Text copied</translation>
    </message>
    <message id="notify.keysHeld.body">
        <source>A key stayed pressed for 3 seconds (often Ctrl or Alt of the shortcut), so Velquin stopped rather than type wrong characters. Let go of every key and try again.</source>
        <translation>A key stayed pressed for 3 seconds (often Ctrl or Alt of the shortcut), so Velquin stopped rather than type wrong characters. Let go of every key and try again.</translation>
    </message>
    <message id="notify.keysHeld.title">
        <source>Typing stopped: a key is held down</source>
        <translation>Typing stopped: a key is held down</translation>
    </message>
    <message id="notify.lacks.more">
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message id="notify.layoutLacks.body">
        <source>The keyboard layout in use has no key for: %1. Switch to a layout that has them, or copy a text without them, then try again.</source>
        <translation>The keyboard layout in use has no key for: %1. Switch to a layout that has them, or copy a text without them, then try again.</translation>
    </message>
    <message id="notify.layoutLacks.secretBody">
        <source>The keyboard layout in use has no key for some characters of this password (%1 of them). Switch to a layout that has them, then try again.</source>
        <translation>The keyboard layout in use has no key for some characters of this password (%1 of them). Switch to a layout that has them, then try again.</translation>
    </message>
    <message id="notify.layoutLacks.title">
        <source>Typing not started: characters missing from the layout</source>
        <translation>Typing not started: characters missing from the layout</translation>
    </message>
    <message id="notify.noText.title">
        <source>No text found</source>
        <translation>No text found</translation>
    </message>
    <message id="notify.noTray.body">
        <source>There is no tray on this desktop to show its icon. Use Ctrl+Alt+V and Ctrl+Alt+C, or run “velquin --settings”.</source>
        <translation>There is no tray on this desktop to show its icon. Use Ctrl+Alt+V and Ctrl+Alt+C, or run “velquin --settings”.</translation>
    </message>
    <message id="notify.noTray.title">
        <source>Velquin is running</source>
        <translation>Velquin is running</translation>
    </message>
    <message id="notify.notStarted.body">
        <source>The desktop did not let Velquin type into other windows: it refused, or did not answer. Try again, and allow it if the desktop asks.</source>
        <translation>The desktop did not let Velquin type into other windows: it refused, or did not answer. Try again, and allow it if the desktop asks.</translation>
    </message>
    <message id="notify.notStarted.title">
        <source>Typing could not start</source>
        <translation>Typing could not start</translation>
    </message>
    <message id="notify.nothingToType.body">
        <source>The clipboard holds no text. Copy some text, then try again.</source>
        <translation>The clipboard holds no text. Copy some text, then try again.</translation>
    </message>
    <message id="notify.nothingToType.title">
        <source>Nothing to type</source>
        <translation>Nothing to type</translation>
    </message>
    <message id="notify.screenUnreadable.cancelled">
        <source>The desktop cancelled the screenshot. Try again.</source>
        <translation>The desktop cancelled the screenshot. Try again.</translation>
    </message>
    <message id="notify.screenUnreadable.failed">
        <source>The desktop could not take a screenshot. Try again.</source>
        <translation>The desktop could not take a screenshot. Try again.</translation>
    </message>
    <message id="notify.screenUnreadable.title">
        <source>Velquin could not read the screen</source>
        <translation>Velquin could not read the screen</translation>
    </message>
    <message id="notify.screenUnreadable.unanswered">
        <source>The desktop did not answer the request for a screenshot in time. Try again.</source>
        <translation>The desktop did not answer the request for a screenshot in time. Try again.</translation>
    </message>
    <message id="notify.shortcutTaken.body">
        <source>Velquin cannot use this shortcut until that program lets it go; it takes it as soon as it is free. Meanwhile, use Velquin’s menu in the tray.</source>
        <translation>Velquin cannot use this shortcut until that program lets it go; it takes it as soon as it is free. Meanwhile, use Velquin’s menu in the tray.</translation>
    </message>
    <message id="notify.shortcutTaken.title">
        <source>%1 is used by another program</source>
        <translation>%1 is used by another program</translation>
    </message>
    <message id="notify.targetLacks.body">
        <source>The layout of the receiving window, %2, has no key for: %1. Nothing was typed. Copy a text without them, or choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>The layout of the receiving window, %2, has no key for: %1. Nothing was typed. Copy a text without them, or choose that window’s layout in the Typing tab of the settings, then try again.</translation>
    </message>
    <message id="notify.targetLacks.secretBody">
        <source>The layout of the receiving window, %2, has no key for some characters of this password (%1 of them). Nothing was typed. Choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>The layout of the receiving window, %2, has no key for some characters of this password (%1 of them). Nothing was typed. Choose that window’s layout in the Typing tab of the settings, then try again.</translation>
    </message>
    <message id="notify.targetLacks.title">
        <source>Typing not started: characters missing from the receiving window’s layout</source>
        <translation>Typing not started: characters missing from the receiving window’s layout</translation>
    </message>
    <message id="notify.textTooLong.body">
        <source>The clipboard holds a text of more than %1 characters, more than Velquin types. Copy a shorter text, then try again.</source>
        <translation>The clipboard holds a text of more than %1 characters, more than Velquin types. Copy a shorter text, then try again.</translation>
    </message>
    <message id="notify.textTooLong.title">
        <source>Too long to type</source>
        <translation>Too long to type</translation>
    </message>
    <message id="notify.typingLost.body">
        <source>The desktop stopped taking Velquin’s keys during the run (permission withdrawn, or the session ended). The rest of the text was not typed.</source>
        <translation>The desktop stopped taking Velquin’s keys during the run (permission withdrawn, or the session ended). The rest of the text was not typed.</translation>
    </message>
    <message id="notify.typingLost.title">
        <source>Typing stopped by the desktop</source>
        <translation>Typing stopped by the desktop</translation>
    </message>
    <message id="notify.unknownLayout.body">
        <source>This computer has no keyboard layout “%1”, chosen for the receiving window: Velquin types with this computer’s layout instead.</source>
        <translation>This computer has no keyboard layout “%1”, chosen for the receiving window: Velquin types with this computer’s layout instead.</translation>
    </message>
    <message id="notify.unknownLayout.title">
        <source>Keyboard layout not found</source>
        <translation>Keyboard layout not found</translation>
    </message>
    <message id="permissions.accessibility">
        <source>Keyboard input</source>
        <translation>Keyboard input</translation>
    </message>
    <message id="permissions.accessibility.detail">
        <source>Types text into other applications as key presses and listens for Escape. Needs an X11 session with the XTEST and XInput 2 extensions.</source>
        <translation>Types text into other applications as key presses and listens for Escape. Needs an X11 session with the XTEST and XInput 2 extensions.</translation>
    </message>
    <message id="permissions.allow">
        <source>How to Enable</source>
        <translation>How to Enable</translation>
    </message>
    <message id="permissions.askAgain">
        <source>Ask Again</source>
        <translation>Ask Again</translation>
    </message>
    <message id="permissions.granted">
        <source>Available</source>
        <translation>Available</translation>
    </message>
    <message id="permissions.hint">
        <source>Every Xorg session offers both. On Wayland, Velquin types through the desktop instead, and reading the screen needs an X11 session for now. This page updates by itself.</source>
        <translation>Every Xorg session offers both. On Wayland, Velquin types through the desktop instead, and reading the screen needs an X11 session for now. This page updates by itself.</translation>
    </message>
    <message id="permissions.hint.wayland">
        <source>On Wayland, Velquin cannot watch Escape everywhere: stop a run with “Stop Typing” in its menu (Escape works on KDE Plasma). Screen reading needs an X11 session for now. This page updates by itself.</source>
        <translation>On Wayland, Velquin cannot watch Escape everywhere: stop a run with “Stop Typing” in its menu (Escape works on KDE Plasma). Screen reading needs an X11 session for now. This page updates by itself.</translation>
    </message>
    <message id="permissions.intro">
        <source>What Velquin needs</source>
        <translation>What Velquin needs</translation>
    </message>
    <message id="permissions.missing">
        <source>Unavailable</source>
        <translation>Unavailable</translation>
    </message>
    <message id="permissions.privacy.text">
        <source>Velquin reads the screen only inside the area you select, and only when you ask. Recognition runs on this computer; nothing you type, copy or capture is sent anywhere or written to disk. Text from password managers is never kept in the history.</source>
        <translation>Velquin reads the screen only inside the area you select, and only when you ask. Recognition runs on this computer; nothing you type, copy or capture is sent anywhere or written to disk. Text from password managers is never kept in the history.</translation>
    </message>
    <message id="permissions.privacy.title">
        <source>Your privacy</source>
        <translation>Your privacy</translation>
    </message>
    <message id="permissions.screen">
        <source>Screen reading</source>
        <translation>Screen reading</translation>
    </message>
    <message id="permissions.screen.detail">
        <source>Reads the area of the screen you select to recognize its text. On GNOME and KDE Plasma, the desktop asks you once.</source>
        <translation>Reads the area of the screen you select to recognize its text. On GNOME and KDE Plasma, the desktop asks you once.</translation>
    </message>
    <message id="permissions.shortcuts.application">
        <source>%1 and %2 work in every application.</source>
        <translation>%1 and %2 work in every application.</translation>
    </message>
    <message id="permissions.shortcuts.bindYourself">
        <source>This desktop lets you bind “velquin --type-clipboard” and “velquin --capture” to keys yourself: the General tab says how.</source>
        <translation>This desktop lets you bind “velquin --type-clipboard” and “velquin --capture” to keys yourself: the General tab says how.</translation>
    </message>
    <message id="permissions.shortcuts.desktop">
        <source>The desktop keeps %1 and %2 for Velquin; change their keys in its shortcut settings.</source>
        <translation>The desktop keeps %1 and %2 for Velquin; change their keys in its shortcut settings.</translation>
    </message>
    <message id="permissions.shortcuts.missing">
        <source>Not every shortcut works yet: the General tab says which, and how to bind it.</source>
        <translation>Not every shortcut works yet: the General tab says which, and how to bind it.</translation>
    </message>
    <message id="permissions.shortcuts.open">
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message id="permissions.shortcuts.user">
        <source>Bound by you in the desktop’s keyboard settings to “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Bound by you in the desktop’s keyboard settings to “velquin --type-clipboard” and “velquin --capture”.</translation>
    </message>
    <message id="permissions.typing.askedEachSession">
        <source>Types text into other applications through the desktop, which asks you at the first typing of every session: allow it, and it types.</source>
        <translation>Types text into other applications through the desktop, which asks you at the first typing of every session: allow it, and it types.</translation>
    </message>
    <message id="permissions.typing.granted">
        <source>Types text into other applications through the desktop, which keeps your consent. You can withdraw it in the desktop’s privacy settings.</source>
        <translation>Types text into other applications through the desktop, which keeps your consent. You can withdraw it in the desktop’s privacy settings.</translation>
    </message>
    <message id="permissions.typing.grantedForSession">
        <source>Types text into other applications through the desktop, with your consent for this session; the desktop asks again in the next one.</source>
        <translation>Types text into other applications through the desktop, with your consent for this session; the desktop asks again in the next one.</translation>
    </message>
    <message id="permissions.typing.none">
        <source>This desktop offers applications no way to type into other windows. Velquin types on GNOME, KDE Plasma and wlroots desktops such as sway, and in X11 sessions.</source>
        <translation>This desktop offers applications no way to type into other windows. Velquin types on GNOME, KDE Plasma and wlroots desktops such as sway, and in X11 sessions.</translation>
    </message>
    <message id="permissions.typing.notAsked">
        <source>Types text into other applications through the desktop, which asks you once, the first time Velquin types: allow it, and let the desktop remember your choice.</source>
        <translation>Types text into other applications through the desktop, which asks you once, the first time Velquin types: allow it, and let the desktop remember your choice.</translation>
    </message>
    <message id="permissions.typing.refused">
        <source>You refused it in the desktop’s dialog. Velquin asks again at its next typing run, or now with the button.</source>
        <translation>You refused it in the desktop’s dialog. Velquin asks again at its next typing run, or now with the button.</translation>
    </message>
    <message id="permissions.typing.virtualKeyboard">
        <source>Types text into other applications through the compositor’s virtual keyboard, with a keymap of its own: every character types, whatever your layout.</source>
        <translation>Types text into other applications through the compositor’s virtual keyboard, with a keymap of its own: every character types, whatever your layout.</translation>
    </message>
    <message id="settings.capture.correction">
        <source>Language correction</source>
        <translation>Language correction</translation>
    </message>
    <message id="settings.capture.correction.hint">
        <source>Corrects words with the languages’ dictionaries. Turn it off for code, serial numbers and passwords.</source>
        <translation>Corrects words with the languages’ dictionaries. Turn it off for code, serial numbers and passwords.</translation>
    </message>
    <message id="settings.capture.hint">
        <source>Only the languages installed for Tesseract are listed. Install more with your package manager (packages tesseract-ocr-…).</source>
        <translation>Only the languages installed for Tesseract are listed. Install more with your package manager (packages tesseract-ocr-…).</translation>
    </message>
    <message id="settings.capture.languages">
        <source>Recognition languages</source>
        <translation>Recognition languages</translation>
    </message>
    <message id="settings.capture.languages.count">
        <source>Languages chosen:</source>
        <translation>Languages chosen:</translation>
    </message>
    <message id="settings.capture.languages.countLine">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="settings.capture.recognition">
        <source>Recognition</source>
        <translation>Recognition</translation>
    </message>
    <message id="settings.capture.search">
        <source>Search languages</source>
        <translation>Search languages</translation>
    </message>
    <message id="settings.capture.search.clear">
        <source>Clear search</source>
        <translation>Clear search</translation>
    </message>
    <message id="settings.dock">
        <source>Show in the task bar</source>
        <translation>Show in the task bar</translation>
    </message>
    <message id="settings.dock.hint">
        <source>When off, Velquin lives in the system tray and its windows stay out of the task bar.</source>
        <translation>When off, Velquin lives in the system tray and its windows stay out of the task bar.</translation>
    </message>
    <message id="settings.language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="settings.language.hint">
        <source>The system language follows your desktop’s language settings.</source>
        <translation>The system language follows your desktop’s language settings.</translation>
    </message>
    <message id="settings.language.relaunch">
        <source>Restart Now</source>
        <translation>Restart Now</translation>
    </message>
    <message id="settings.language.relaunchHint">
        <source>The new language applies once Velquin restarts.</source>
        <translation>The new language applies once Velquin restarts.</translation>
    </message>
    <message id="settings.language.system">
        <source>System language</source>
        <translation>System language</translation>
    </message>
    <message id="settings.launchAtLogin">
        <source>Start Velquin when I log in</source>
        <translation>Start Velquin when I log in</translation>
    </message>
    <message id="settings.notSaved.diskFull">
        <source>The disk that holds %1 is full. Your changes last until Velquin quits.</source>
        <translation>The disk that holds %1 is full. Your changes last until Velquin quits.</translation>
    </message>
    <message id="settings.notSaved.fileReadOnly">
        <source>The file %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>The file %1 is read-only. Your changes last until Velquin quits.</translation>
    </message>
    <message id="settings.notSaved.folderMissing">
        <source>The folder %1 cannot be made. Your changes last until Velquin quits.</source>
        <translation>The folder %1 cannot be made. Your changes last until Velquin quits.</translation>
    </message>
    <message id="settings.notSaved.folderReadOnly">
        <source>The folder %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>The folder %1 is read-only. Your changes last until Velquin quits.</translation>
    </message>
    <message id="settings.notSaved.notWritten">
        <source>The file %1 could not be written. Your changes last until Velquin quits.</source>
        <translation>The file %1 could not be written. Your changes last until Velquin quits.</translation>
    </message>
    <message id="settings.notSaved.title">
        <source>Your settings cannot be saved</source>
        <translation>Your settings cannot be saved</translation>
    </message>
    <message id="settings.shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message id="settings.shortcuts.bindYourself">
        <source>Not bound yet: bind it in the desktop’s keyboard settings.</source>
        <translation>Not bound yet: bind it in the desktop’s keyboard settings.</translation>
    </message>
    <message id="settings.shortcuts.boundByUser">
        <source>Bound in the desktop’s keyboard settings.</source>
        <translation>Bound in the desktop’s keyboard settings.</translation>
    </message>
    <message id="settings.shortcuts.hint">
        <source>These shortcuts work in every application. Where the desktop keeps them for itself, bind “velquin --type-clipboard” and “velquin --capture” to keys of your own in its keyboard settings.</source>
        <translation>These shortcuts work in every application. Where the desktop keeps them for itself, bind “velquin --type-clipboard” and “velquin --capture” to keys of your own in its keyboard settings.</translation>
    </message>
    <message id="settings.shortcuts.hint.desktop">
        <source>The desktop keeps these shortcuts for Velquin: change their keys in its shortcut settings, where they are listed under Velquin (System Settings › Shortcuts on KDE Plasma).</source>
        <translation>The desktop keeps these shortcuts for Velquin: change their keys in its shortcut settings, where they are listed under Velquin (System Settings › Shortcuts on KDE Plasma).</translation>
    </message>
    <message id="settings.shortcuts.hint.gnome">
        <source>GNOME lets no application take keys, but it runs commands on keys of its custom shortcuts: “velquin --type-clipboard” and “velquin --capture” hand each command to Velquin.</source>
        <translation>GNOME lets no application take keys, but it runs commands on keys of its custom shortcuts: “velquin --type-clipboard” and “velquin --capture” hand each command to Velquin.</translation>
    </message>
    <message id="settings.shortcuts.hint.user">
        <source>This desktop lets no application take keys. Bind “velquin --type-clipboard” and “velquin --capture” to keys in its keyboard settings; on sway, add “bindsym Ctrl+Alt+v exec velquin --type-clipboard” and “bindsym Ctrl+Alt+c exec velquin --capture” to its configuration.</source>
        <translation>This desktop lets no application take keys. Bind “velquin --type-clipboard” and “velquin --capture” to keys in its keyboard settings; on sway, add “bindsym Ctrl+Alt+v exec velquin --type-clipboard” and “bindsym Ctrl+Alt+c exec velquin --capture” to its configuration.</translation>
    </message>
    <message id="settings.shortcuts.taken">
        <source>Used by another program: Velquin takes it as soon as it is free.</source>
        <translation>Used by another program: Velquin takes it as soon as it is free.</translation>
    </message>
    <message id="settings.shortcuts.unbound">
        <source>No keys yet: give it keys in the desktop’s shortcut settings.</source>
        <translation>No keys yet: give it keys in the desktop’s shortcut settings.</translation>
    </message>
    <message id="settings.shortcuts.writeBindings">
        <source>Add to GNOME</source>
        <translation>Add to GNOME</translation>
    </message>
    <message id="settings.shortcuts.writeBindings.hint">
        <source>Velquin can add these shortcuts to GNOME’s custom shortcuts (Settings › Keyboard), where you can change them.</source>
        <translation>Velquin can add these shortcuts to GNOME’s custom shortcuts (Settings › Keyboard), where you can change them.</translation>
    </message>
    <message id="settings.sidebar.subtitle">
        <source>Type · Capture · Recall</source>
        <translation>Type · Capture · Recall</translation>
    </message>
    <message id="settings.startup">
        <source>Start-up</source>
        <translation>Start-up</translation>
    </message>
    <message id="settings.subtitle.capture">
        <source>Text recognition languages</source>
        <translation>Text recognition languages</translation>
    </message>
    <message id="settings.subtitle.general">
        <source>Language, start-up and shortcuts</source>
        <translation>Language, start-up and shortcuts</translation>
    </message>
    <message id="settings.subtitle.permissions">
        <source>What this session allows</source>
        <translation>What this session allows</translation>
    </message>
    <message id="settings.subtitle.typing">
        <source>Speed, delay and layout of typing</source>
        <translation>Speed, delay and layout of typing</translation>
    </message>
    <message id="settings.subtitle.updates">
        <source>New versions of Velquin</source>
        <translation>New versions of Velquin</translation>
    </message>
    <message id="settings.tab.capture">
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message id="settings.tab.general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="settings.tab.permissions">
        <source>Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message id="settings.tab.typing">
        <source>Typing</source>
        <translation>Typing</translation>
    </message>
    <message id="settings.tab.updates">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="settings.title">
        <source>Velquin Settings</source>
        <translation>Velquin Settings</translation>
    </message>
    <message id="settings.typing.delay">
        <source>Delay before typing</source>
        <translation>Delay before typing</translation>
    </message>
    <message id="settings.typing.delay.hint">
        <source>Time to click into the target window after choosing Type Clipboard from the menu. The keyboard shortcut always starts after 0.3 seconds.</source>
        <translation>Time to click into the target window after choosing Type Clipboard from the menu. The keyboard shortcut always starts after 0.3 seconds.</translation>
    </message>
    <message id="settings.typing.escape">
        <source>Stop typing</source>
        <translation>Stop typing</translation>
    </message>
    <message id="settings.typing.escapeHint">
        <source>Press Escape at any time to stop a text being typed.</source>
        <translation>Press Escape at any time to stop a text being typed.</translation>
    </message>
    <message id="settings.typing.layout">
        <source>Layout of the Receiving Window</source>
        <translation>Layout of the Receiving Window</translation>
    </message>
    <message id="settings.typing.layout.all">
        <source>All windows</source>
        <translation>All windows</translation>
    </message>
    <message id="settings.typing.layout.choose">
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message id="settings.typing.layout.hint">
        <source>Virtual machines, remote desktops and KVM consoles pass the keys on, and the system at the far end reads them with its own keyboard layout. When it differs from this computer’s, choose it here: Velquin then types every character with the keys of that layout.</source>
        <translation>Virtual machines, remote desktops and KVM consoles pass the keys on, and the system at the far end reads them with its own keyboard layout. When it differs from this computer’s, choose it here: Velquin then types every character with the keys of that layout.</translation>
    </message>
    <message id="settings.typing.layout.prompt">
        <source>Which layout do the windows read the keys with?</source>
        <translation>Which layout do the windows read the keys with?</translation>
    </message>
    <message id="settings.typing.layout.search">
        <source>Search Layouts</source>
        <translation>Search Layouts</translation>
    </message>
    <message id="settings.typing.layout.thisComputer">
        <source>Same as this computer</source>
        <translation>Same as this computer</translation>
    </message>
    <message id="settings.typing.rules">
        <source>Windows with a layout of their own</source>
        <translation>Windows with a layout of their own</translation>
    </message>
    <message id="settings.typing.rules.add">
        <source>Add the Focused Window</source>
        <translation>Add the Focused Window</translation>
    </message>
    <message id="settings.typing.rules.added">
        <source>Windows of %1 now receive %2.</source>
        <translation>Windows of %1 now receive %2.</translation>
    </message>
    <message id="settings.typing.rules.chooserPrompt">
        <source>Which layout do the windows of %1 read the keys with?</source>
        <translation>Which layout do the windows of %1 read the keys with?</translation>
    </message>
    <message id="settings.typing.rules.chooserTitle">
        <source>Layout of %1 Windows</source>
        <translation>Layout of %1 Windows</translation>
    </message>
    <message id="settings.typing.rules.countdown">
        <source>Click the window to add: %1 s</source>
        <translation>Click the window to add: %1 s</translation>
    </message>
    <message id="settings.typing.rules.layoutOf">
        <source>Layout of %1</source>
        <translation>Layout of %1</translation>
    </message>
    <message id="settings.typing.rules.noWindow">
        <source>No window had the focus. Try again, and click the window during the countdown.</source>
        <translation>No window had the focus. Try again, and click the window during the countdown.</translation>
    </message>
    <message id="settings.typing.rules.ownWindow">
        <source>That was Velquin’s own window. Try again, and click the other window during the countdown.</source>
        <translation>That was Velquin’s own window. Try again, and click the other window during the countdown.</translation>
    </message>
    <message id="settings.typing.rules.remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="settings.typing.rules.removeOf">
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
    <message id="settings.typing.rules.x11only">
        <source>On Wayland, Velquin cannot tell which window has the focus: windows with a layout of their own need an X11 session. The layout for all windows applies.</source>
        <translation>On Wayland, Velquin cannot tell which window has the focus: windows with a layout of their own need an X11 session. The layout for all windows applies.</translation>
    </message>
    <message id="settings.typing.speed">
        <source>Typing speed</source>
        <translation>Typing speed</translation>
    </message>
    <message id="settings.typing.speed.hint">
        <source>Choose a slower speed for remote consoles and virtual machines that drop keys.</source>
        <translation>Choose a slower speed for remote consoles and virtual machines that drop keys.</translation>
    </message>
    <message id="speed.fast">
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message id="speed.normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="speed.slow">
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message id="updates.auto">
        <source>Check automatically</source>
        <translation>Check automatically</translation>
    </message>
    <message id="updates.available.message">
        <source>You have version %1. Velquin never downloads or installs anything itself: get the new version from its release page or from your distribution.</source>
        <translation>You have version %1. Velquin never downloads or installs anything itself: get the new version from its release page or from your distribution.</translation>
    </message>
    <message id="updates.available.notify">
        <source>Open the release page to see what is new.</source>
        <translation>Open the release page to see what is new.</translation>
    </message>
    <message id="updates.available.open">
        <source>Open the release page</source>
        <translation>Open the release page</translation>
    </message>
    <message id="updates.available.title">
        <source>Velquin %1 is available</source>
        <translation>Velquin %1 is available</translation>
    </message>
    <message id="updates.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message id="updates.failed.insecure">
        <source>The release feed is not served over HTTPS.</source>
        <translation>The release feed is not served over HTTPS.</translation>
    </message>
    <message id="updates.failed.malformed">
        <source>The release feed could not be read.</source>
        <translation>The release feed could not be read.</translation>
    </message>
    <message id="updates.failed.redirected">
        <source>The release feed was redirected away from HTTPS.</source>
        <translation>The release feed was redirected away from HTTPS.</translation>
    </message>
    <message id="updates.failed.timeout">
        <source>The server of the release feed did not answer in time.</source>
        <translation>The server of the release feed did not answer in time.</translation>
    </message>
    <message id="updates.failed.title">
        <source>Velquin could not check for updates</source>
        <translation>Velquin could not check for updates</translation>
    </message>
    <message id="updates.failed.tooLarge">
        <source>The release feed is larger than a mebibyte.</source>
        <translation>The release feed is larger than a mebibyte.</translation>
    </message>
    <message id="updates.fromPackages">
        <source>This build of Velquin is updated with your system’s packages: your package manager installs new versions.</source>
        <translation>This build of Velquin is updated with your system’s packages: your package manager installs new versions.</translation>
    </message>
    <message id="updates.installed">
        <source>Installed version</source>
        <translation>Installed version</translation>
    </message>
    <message id="updates.last">
        <source>Last checked: %1</source>
        <translation>Last checked: %1</translation>
    </message>
    <message id="updates.never">
        <source>Never checked</source>
        <translation>Never checked</translation>
    </message>
    <message id="updates.notes.title">
        <source>Release notes</source>
        <translation>Release notes</translation>
    </message>
    <message id="updates.now">
        <source>Check Now</source>
        <translation>Check Now</translation>
    </message>
    <message id="updates.page">
        <source>Everything new, on</source>
        <translation>Everything new, on</translation>
    </message>
    <message id="updates.text">
        <source>Velquin can look for new versions. It only reads the release list; it never downloads or installs anything itself. Install updates with your package manager.</source>
        <translation>Velquin can look for new versions. It only reads the release list; it never downloads or installs anything itself. Install updates with your package manager.</translation>
    </message>
    <message id="updates.title">
        <source>Software updates</source>
        <translation>Software updates</translation>
    </message>
    <message id="updates.upToDate.message">
        <source>Version %1 is the newest.</source>
        <translation>Version %1 is the newest.</translation>
    </message>
    <message id="updates.upToDate.title">
        <source>Velquin is up to date</source>
        <translation>Velquin is up to date</translation>
    </message>
</context>
</TS>
