<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name></name>
    <message id="about.credits.prefix">
        <source>Made by </source>
        <translation>Entwickelt von </translation>
    </message>
    <message id="about.description">
        <source>Velquin types your clipboard as real keystrokes into remote consoles, virtual machines and forms that refuse pasting, reads text off the screen, and keeps your last ten copied texts at hand.</source>
        <translation>Velquin tippt Ihre Zwischenablage als echte Tastenanschläge in entfernte Konsolen, virtuelle Maschinen und Formulare, die kein Einfügen erlauben, liest Text vom Bildschirm und hält Ihre zehn zuletzt kopierten Texte bereit.</translation>
    </message>
    <message id="about.privacy">
        <source>Everything stays on this computer.</source>
        <translation>Alles bleibt auf diesem Computer.</translation>
    </message>
    <message id="about.tagline">
        <source>Types what you can’t paste.</source>
        <translation>Tippt, was sich nicht einfügen lässt.</translation>
    </message>
    <message id="about.version">
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message id="alert.accessibility.message">
        <source>Typing needs an X11 session whose display server accepts synthetic key presses (the XTEST and XInput 2 extensions). On a Wayland session, log out and choose an X11 (Xorg) session on the login screen.</source>
        <translation>Zum Tippen ist eine X11-Sitzung nötig, deren Anzeigeserver simulierte Tastendrücke annimmt (Erweiterungen XTEST und XInput 2). Melden Sie sich in einer Wayland-Sitzung ab und wählen Sie im Anmeldebildschirm eine X11-Sitzung (Xorg).</translation>
    </message>
    <message id="alert.accessibility.title">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin kann in dieser Sitzung nicht tippen</translation>
    </message>
    <message id="alert.cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="alert.copyAddress">
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message id="alert.launchAtLogin.failed">
        <source>Start at login could not be changed</source>
        <translation>Der Start bei der Anmeldung konnte nicht geändert werden</translation>
    </message>
    <message id="alert.linkNotOpened.message">
        <source>No program on this computer opened it. You can copy the address and open it in a web browser.</source>
        <translation>Kein Programm auf diesem Computer hat sie geöffnet. Sie können die Adresse kopieren und in einem Webbrowser öffnen.</translation>
    </message>
    <message id="alert.linkNotOpened.title">
        <source>Velquin could not open this address</source>
        <translation>Velquin konnte diese Adresse nicht öffnen</translation>
    </message>
    <message id="alert.ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="alert.openSettings">
        <source>Show Help</source>
        <translation>Hilfe anzeigen</translation>
    </message>
    <message id="alert.relaunchFailed.message">
        <source>The new language needs a new start, but the Velquin program could not be started again (it may have been moved or removed by an update). Velquin keeps running; quit it and start it again yourself.</source>
        <translation>Die neue Sprache erfordert einen Neustart, aber das Programm Velquin konnte nicht erneut gestartet werden (vielleicht wurde es durch ein Update verschoben oder entfernt). Velquin läuft weiter; beenden Sie es und starten Sie es selbst neu.</translation>
    </message>
    <message id="alert.relaunchFailed.title">
        <source>Velquin could not restart</source>
        <translation>Velquin konnte nicht neu starten</translation>
    </message>
    <message id="alert.screen.message">
        <source>The desktop did not let Velquin read the screen. On GNOME and KDE Plasma, allow screenshots when the desktop asks: it asks again at your next capture. Wayland desktops that offer no way to read the screen need an X11 session. Text you select in an application can still be captured.</source>
        <translation>Die Arbeitsumgebung hat Velquin den Bildschirm nicht lesen lassen. Erlauben Sie unter GNOME und KDE Plasma Bildschirmfotos, wenn die Arbeitsumgebung fragt: Sie fragt bei Ihrer nächsten Erfassung erneut. Wayland-Arbeitsumgebungen, die keinen Weg zum Lesen des Bildschirms bieten, erfordern eine X11-Sitzung. In einer Anwendung markierter Text lässt sich weiterhin erfassen.</translation>
    </message>
    <message id="alert.screen.title">
        <source>Velquin cannot read the screen</source>
        <translation>Velquin kann den Bildschirm nicht lesen</translation>
    </message>
    <message id="alert.writeBindingsFailed.message">
        <source>GNOME’s keyboard settings refused them. Add them yourself in Settings › Keyboard › Custom Shortcuts: “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Die Tastatureinstellungen von GNOME haben sie abgelehnt. Fügen Sie sie selbst unter Einstellungen › Tastatur › Eigene Tastenkürzel hinzu: „velquin --type-clipboard“ und „velquin --capture“.</translation>
    </message>
    <message id="alert.writeBindingsFailed.title">
        <source>The shortcuts could not be added</source>
        <translation>Die Tastenkürzel konnten nicht hinzugefügt werden</translation>
    </message>
    <message id="coexist.continue">
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message id="coexist.failed.message">
        <source>Brindle did not quit. Quit it from its own menu.</source>
        <translation>Brindle wurde nicht beendet. Beenden Sie es über sein eigenes Menü.</translation>
    </message>
    <message id="coexist.failed.title">
        <source>Brindle is still running</source>
        <translation>Brindle läuft noch</translation>
    </message>
    <message id="coexist.message">
        <source>Brindle and Velquin use the same keyboard shortcuts, so one of them may not respond. Quit Brindle while you use Velquin?</source>
        <translation>Brindle und Velquin verwenden dieselben Tastenkürzel, daher reagiert womöglich eines der Programme nicht. Brindle beenden, solange Sie Velquin verwenden?</translation>
    </message>
    <message id="coexist.quit">
        <source>Quit Brindle</source>
        <translation>Brindle beenden</translation>
    </message>
    <message id="coexist.title">
        <source>Brindle is running too</source>
        <translation>Brindle läuft ebenfalls</translation>
    </message>
    <message id="delay.immediate">
        <source>Immediate</source>
        <translation>Sofort</translation>
    </message>
    <message id="delay.oneSecond">
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message id="delay.threeSeconds">
        <source>3 seconds</source>
        <translation>3 Sekunden</translation>
    </message>
    <message id="gnome.shortcut.capture">
        <source>Velquin: Capture Text</source>
        <translation>Velquin: Text erfassen</translation>
    </message>
    <message id="gnome.shortcut.type">
        <source>Velquin: Type Clipboard</source>
        <translation>Velquin: Zwischenablage tippen</translation>
    </message>
    <message id="mainmenu.copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="mainmenu.cut">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="mainmenu.edit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="mainmenu.paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="mainmenu.selectAll">
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message id="menu.about">
        <source>About Velquin</source>
        <translation>Über Velquin</translation>
    </message>
    <message id="menu.capture">
        <source>Capture Text</source>
        <translation>Text erfassen</translation>
    </message>
    <message id="menu.header.needsAccess">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin kann in dieser Sitzung nicht tippen</translation>
    </message>
    <message id="menu.header.ready">
        <source>Velquin is ready</source>
        <translation>Velquin ist bereit</translation>
    </message>
    <message id="menu.history">
        <source>Clipboard History</source>
        <translation>Zwischenablage-Verlauf</translation>
    </message>
    <message id="menu.history.clear">
        <source>Clear History</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message id="menu.history.empty">
        <source>No copied text yet</source>
        <translation>Noch kein kopierter Text</translation>
    </message>
    <message id="menu.quit">
        <source>Quit Velquin</source>
        <translation>Velquin beenden</translation>
    </message>
    <message id="menu.settings">
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message id="menu.shortcutTaken">
        <source>%1 (%2 is taken)</source>
        <translation>%1 (%2 belegt)</translation>
    </message>
    <message id="menu.status.needsAccess">
        <source>Cannot Type</source>
        <translation>Tippen unmöglich</translation>
    </message>
    <message id="menu.status.ready">
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message id="menu.stopTyping">
        <source>Stop Typing</source>
        <translation>Tippen beenden</translation>
    </message>
    <message id="menu.type">
        <source>Type Clipboard</source>
        <translation>Zwischenablage tippen</translation>
    </message>
    <message id="menu.type.layout">
        <source>Type Clipboard (%1)</source>
        <translation>Zwischenablage tippen (%1)</translation>
    </message>
    <message id="menu.updates">
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message id="notify.busy.body">
        <source>Wait for the current text to finish, or press Escape to stop it.</source>
        <translation>Warten Sie, bis der aktuelle Text fertig ist, oder drücken Sie Esc, um ihn abzubrechen.</translation>
    </message>
    <message id="notify.busy.title">
        <source>Already typing</source>
        <translation>Tippen läuft bereits</translation>
    </message>
    <message id="notify.cancelled.title">
        <source>Typing stopped</source>
        <translation>Tippen abgebrochen</translation>
    </message>
    <message id="notify.clipboardSilent.body">
        <source>The application that holds the clipboard did not hand over its text in time. Copy the text again, then try again.</source>
        <translation>Die Anwendung, der die Zwischenablage gehört, hat ihren Text nicht rechtzeitig übergeben. Kopieren Sie den Text erneut und versuchen Sie es noch einmal.</translation>
    </message>
    <message id="notify.clipboardSilent.title">
        <source>The clipboard did not answer</source>
        <translation>Die Zwischenablage hat nicht geantwortet</translation>
    </message>
    <message id="notify.copied.title">
        <source>Text copied</source>
        <translation>Text kopiert</translation>
    </message>
    <message id="notify.keysHeld.body">
        <source>A key stayed pressed for 3 seconds (often Ctrl or Alt of the shortcut), so Velquin stopped rather than type wrong characters. Let go of every key and try again.</source>
        <translation>Eine Taste blieb 3 Sekunden lang gedrückt (oft Strg oder Alt des Tastenkürzels), daher hat Velquin angehalten, statt falsche Zeichen zu tippen. Lassen Sie alle Tasten los und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.keysHeld.title">
        <source>Typing stopped: a key is held down</source>
        <translation>Tippen angehalten: eine Taste ist gedrückt</translation>
    </message>
    <message id="notify.lacks.more">
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message id="notify.layoutLacks.body">
        <source>The keyboard layout in use has no key for: %1. Switch to a layout that has them, or copy a text without them, then try again.</source>
        <translation>Die aktive Tastaturbelegung hat keine Taste für: %1. Wechseln Sie zu einer Belegung, die sie enthält, oder kopieren Sie einen Text ohne sie und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.layoutLacks.secretBody">
        <source>The keyboard layout in use has no key for some characters of this password (%1 of them). Switch to a layout that has them, then try again.</source>
        <translation>Die aktive Tastaturbelegung hat für einige Zeichen dieses Passworts keine Taste (%1 insgesamt). Wechseln Sie zu einer Belegung, die sie enthält, und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.layoutLacks.title">
        <source>Typing not started: characters missing from the layout</source>
        <translation>Tippen nicht gestartet: Zeichen fehlen in der Tastaturbelegung</translation>
    </message>
    <message id="notify.noText.title">
        <source>No text found</source>
        <translation>Kein Text gefunden</translation>
    </message>
    <message id="notify.noTray.body">
        <source>There is no tray on this desktop to show its icon. Use Ctrl+Alt+V and Ctrl+Alt+C, or run “velquin --settings”.</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich für sein Symbol. Nutzen Sie Strg+Alt+V und Strg+Alt+C oder starten Sie „velquin --settings“.</translation>
    </message>
    <message id="notify.noTray.title">
        <source>Velquin is running</source>
        <translation>Velquin läuft</translation>
    </message>
    <message id="notify.notStarted.body">
        <source>The desktop did not let Velquin type into other windows: it refused, or did not answer. Try again, and allow it if the desktop asks.</source>
        <translation>Die Arbeitsumgebung hat Velquin nicht in andere Fenster tippen lassen: Sie hat abgelehnt oder nicht geantwortet. Versuchen Sie es erneut und erlauben Sie es, wenn die Arbeitsumgebung fragt.</translation>
    </message>
    <message id="notify.notStarted.title">
        <source>Typing could not start</source>
        <translation>Tippen konnte nicht beginnen</translation>
    </message>
    <message id="notify.nothingToType.body">
        <source>The clipboard holds no text. Copy some text, then try again.</source>
        <translation>Die Zwischenablage enthält keinen Text. Kopieren Sie Text und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.nothingToType.title">
        <source>Nothing to type</source>
        <translation>Nichts zu tippen</translation>
    </message>
    <message id="notify.screenUnreadable.cancelled">
        <source>The desktop cancelled the screenshot. Try again.</source>
        <translation>Die Arbeitsumgebung hat das Bildschirmfoto abgebrochen. Versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.screenUnreadable.failed">
        <source>The desktop could not take a screenshot. Try again.</source>
        <translation>Die Arbeitsumgebung konnte kein Bildschirmfoto aufnehmen. Versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.screenUnreadable.title">
        <source>Velquin could not read the screen</source>
        <translation>Velquin konnte den Bildschirm nicht lesen</translation>
    </message>
    <message id="notify.screenUnreadable.unanswered">
        <source>The desktop did not answer the request for a screenshot in time. Try again.</source>
        <translation>Die Arbeitsumgebung hat nicht rechtzeitig auf die Anfrage nach einem Bildschirmfoto geantwortet. Versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.shortcutTaken.body">
        <source>Velquin cannot use this shortcut until that program lets it go; it takes it as soon as it is free. Meanwhile, use Velquin’s menu in the tray.</source>
        <translation>Velquin kann dieses Tastenkürzel nicht nutzen, solange jenes Programm es belegt; sobald es frei wird, übernimmt Velquin es. Verwenden Sie bis dahin das Menü von Velquin im Systembereich.</translation>
    </message>
    <message id="notify.shortcutTaken.title">
        <source>%1 is used by another program</source>
        <translation>%1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message id="notify.targetLacks.body">
        <source>The layout of the receiving window, %2, has no key for: %1. Nothing was typed. Copy a text without them, or choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>Die Belegung des empfangenden Fensters, %2, hat keine Taste für: %1. Es wurde nichts getippt. Kopieren Sie einen Text ohne sie oder wählen Sie die Belegung dieses Fensters im Bereich Tippen der Einstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.targetLacks.secretBody">
        <source>The layout of the receiving window, %2, has no key for some characters of this password (%1 of them). Nothing was typed. Choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>Die Belegung des empfangenden Fensters, %2, hat für einige Zeichen dieses Passworts keine Taste (%1 insgesamt). Es wurde nichts getippt. Wählen Sie die Belegung dieses Fensters im Bereich Tippen der Einstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.targetLacks.title">
        <source>Typing not started: characters missing from the receiving window’s layout</source>
        <translation>Tippen nicht gestartet: Zeichen fehlen in der Belegung des empfangenden Fensters</translation>
    </message>
    <message id="notify.textTooLong.body">
        <source>The clipboard holds a text of more than %1 characters, more than Velquin types. Copy a shorter text, then try again.</source>
        <translation>Die Zwischenablage enthält einen Text mit mehr als %1 Zeichen, mehr als Velquin tippt. Kopieren Sie einen kürzeren Text und versuchen Sie es erneut.</translation>
    </message>
    <message id="notify.textTooLong.title">
        <source>Too long to type</source>
        <translation>Zu lang zum Tippen</translation>
    </message>
    <message id="notify.typingLost.body">
        <source>The desktop stopped taking Velquin’s keys during the run (permission withdrawn, or the session ended). The rest of the text was not typed.</source>
        <translation>Die Arbeitsumgebung hat während des Tippens keine Tasten von Velquin mehr angenommen (Erlaubnis entzogen oder Sitzung beendet). Der Rest des Textes wurde nicht getippt.</translation>
    </message>
    <message id="notify.typingLost.title">
        <source>Typing stopped by the desktop</source>
        <translation>Tippen von der Arbeitsumgebung beendet</translation>
    </message>
    <message id="notify.unknownLayout.body">
        <source>This computer has no keyboard layout “%1”, chosen for the receiving window: Velquin types with this computer’s layout instead.</source>
        <translation>Dieser Computer hat keine Tastaturbelegung „%1“, die für das empfangende Fenster gewählt ist: Velquin tippt stattdessen mit der Belegung dieses Computers.</translation>
    </message>
    <message id="notify.unknownLayout.title">
        <source>Keyboard layout not found</source>
        <translation>Tastaturbelegung nicht gefunden</translation>
    </message>
    <message id="permissions.accessibility">
        <source>Keyboard input</source>
        <translation>Tastatureingabe</translation>
    </message>
    <message id="permissions.accessibility.detail">
        <source>Types text into other applications as key presses and listens for Escape. Needs an X11 session with the XTEST and XInput 2 extensions.</source>
        <translation>Tippt Text als Tastendrücke in andere Anwendungen und achtet auf die Esc-Taste. Erfordert eine X11-Sitzung mit den Erweiterungen XTEST und XInput 2.</translation>
    </message>
    <message id="permissions.allow">
        <source>How to Enable</source>
        <translation>So geht’s</translation>
    </message>
    <message id="permissions.askAgain">
        <source>Ask Again</source>
        <translation>Erneut fragen</translation>
    </message>
    <message id="permissions.granted">
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message id="permissions.hint">
        <source>Every Xorg session offers both. On Wayland, Velquin types through the desktop instead, and reading the screen needs an X11 session for now. This page updates by itself.</source>
        <translation>Jede Xorg-Sitzung bietet beides. Unter Wayland tippt Velquin über die Arbeitsumgebung, und das Lesen des Bildschirms erfordert vorerst eine X11-Sitzung. Diese Seite aktualisiert sich von selbst.</translation>
    </message>
    <message id="permissions.hint.wayland">
        <source>On Wayland, Velquin cannot watch Escape everywhere: stop a run with “Stop Typing” in its menu (Escape works on KDE Plasma). Screen reading needs an X11 session for now. This page updates by itself.</source>
        <translation>Unter Wayland kann Velquin Esc nicht überall beobachten: Beenden Sie das Tippen mit „Tippen beenden“ in seinem Menü (unter KDE Plasma funktioniert Esc). Das Lesen des Bildschirms erfordert vorerst eine X11-Sitzung. Diese Seite aktualisiert sich von selbst.</translation>
    </message>
    <message id="permissions.intro">
        <source>What Velquin needs</source>
        <translation>Was Velquin braucht</translation>
    </message>
    <message id="permissions.missing">
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message id="permissions.privacy.text">
        <source>Velquin reads the screen only inside the area you select, and only when you ask. Recognition runs on this computer; nothing you type, copy or capture is sent anywhere or written to disk. Text from password managers is never kept in the history.</source>
        <translation>Velquin liest den Bildschirm nur im ausgewählten Bereich und nur auf Ihren Wunsch. Die Erkennung läuft auf diesem Computer; nichts, was Sie tippen, kopieren oder erfassen, wird irgendwohin gesendet oder auf die Festplatte geschrieben. Text aus Passwortmanagern landet nie im Verlauf.</translation>
    </message>
    <message id="permissions.privacy.title">
        <source>Your privacy</source>
        <translation>Ihre Privatsphäre</translation>
    </message>
    <message id="permissions.screen">
        <source>Screen reading</source>
        <translation>Bildschirm lesen</translation>
    </message>
    <message id="permissions.screen.detail">
        <source>Reads the area of the screen you select to recognize its text. On GNOME and KDE Plasma, the desktop asks you once.</source>
        <translation>Liest den ausgewählten Bildschirmbereich, um seinen Text zu erkennen. Unter GNOME und KDE Plasma fragt die Arbeitsumgebung Sie einmal.</translation>
    </message>
    <message id="permissions.shortcuts.application">
        <source>%1 and %2 work in every application.</source>
        <translation>%1 und %2 funktionieren in allen Anwendungen.</translation>
    </message>
    <message id="permissions.shortcuts.bindYourself">
        <source>This desktop lets you bind “velquin --type-clipboard” and “velquin --capture” to keys yourself: the General tab says how.</source>
        <translation>In dieser Arbeitsumgebung weisen Sie „velquin --type-clipboard“ und „velquin --capture“ selbst Tasten zu: Der Reiter „Allgemein“ erklärt, wie.</translation>
    </message>
    <message id="permissions.shortcuts.desktop">
        <source>The desktop keeps %1 and %2 for Velquin; change their keys in its shortcut settings.</source>
        <translation>Die Arbeitsumgebung hält %1 und %2 für Velquin bereit; ändern Sie die Tasten in ihren Tastenkürzel-Einstellungen.</translation>
    </message>
    <message id="permissions.shortcuts.missing">
        <source>Not every shortcut works yet: the General tab says which, and how to bind it.</source>
        <translation>Noch funktionieren nicht alle Tastenkürzel: Der Reiter „Allgemein“ zeigt, welche, und wie man sie zuweist.</translation>
    </message>
    <message id="permissions.shortcuts.open">
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message id="permissions.shortcuts.user">
        <source>Bound by you in the desktop’s keyboard settings to “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Von Ihnen in den Tastatureinstellungen der Arbeitsumgebung an „velquin --type-clipboard“ und „velquin --capture“ gebunden.</translation>
    </message>
    <message id="permissions.typing.askedEachSession">
        <source>Types text into other applications through the desktop, which asks you at the first typing of every session: allow it, and it types.</source>
        <translation>Tippt Text in andere Anwendungen über die Arbeitsumgebung, die Sie beim ersten Tippen jeder Sitzung fragt: Erlauben Sie es, dann tippt Velquin.</translation>
    </message>
    <message id="permissions.typing.granted">
        <source>Types text into other applications through the desktop, which keeps your consent. You can withdraw it in the desktop’s privacy settings.</source>
        <translation>Tippt Text in andere Anwendungen über die Arbeitsumgebung, die Ihre Zustimmung speichert. Sie können sie in den Datenschutzeinstellungen der Arbeitsumgebung widerrufen.</translation>
    </message>
    <message id="permissions.typing.grantedForSession">
        <source>Types text into other applications through the desktop, with your consent for this session; the desktop asks again in the next one.</source>
        <translation>Tippt Text in andere Anwendungen über die Arbeitsumgebung, mit Ihrer Zustimmung für diese Sitzung; in der nächsten fragt die Arbeitsumgebung erneut.</translation>
    </message>
    <message id="permissions.typing.none">
        <source>This desktop offers applications no way to type into other windows. Velquin types on GNOME, KDE Plasma and wlroots desktops such as sway, and in X11 sessions.</source>
        <translation>Diese Arbeitsumgebung bietet Anwendungen keine Möglichkeit, in andere Fenster zu tippen. Velquin tippt unter GNOME, KDE Plasma und wlroots-Arbeitsumgebungen wie sway sowie in X11-Sitzungen.</translation>
    </message>
    <message id="permissions.typing.notAsked">
        <source>Types text into other applications through the desktop, which asks you once, the first time Velquin types: allow it, and let the desktop remember your choice.</source>
        <translation>Tippt Text in andere Anwendungen über die Arbeitsumgebung, die Sie einmal fragt, wenn Velquin zum ersten Mal tippt: Erlauben Sie es und lassen Sie die Arbeitsumgebung Ihre Wahl speichern.</translation>
    </message>
    <message id="permissions.typing.refused">
        <source>You refused it in the desktop’s dialog. Velquin asks again at its next typing run, or now with the button.</source>
        <translation>Sie haben es im Dialog der Arbeitsumgebung abgelehnt. Velquin fragt beim nächsten Tippen erneut, oder jetzt mit der Schaltfläche.</translation>
    </message>
    <message id="permissions.typing.virtualKeyboard">
        <source>Types text into other applications through the compositor’s virtual keyboard, with a keymap of its own: every character types, whatever your layout.</source>
        <translation>Tippt Text in andere Anwendungen über die virtuelle Tastatur des Compositors, mit eigener Tastenbelegung: Jedes Zeichen wird getippt, unabhängig von Ihrer Belegung.</translation>
    </message>
    <message id="settings.capture.correction">
        <source>Language correction</source>
        <translation>Sprachkorrektur</translation>
    </message>
    <message id="settings.capture.correction.hint">
        <source>Corrects words with the languages’ dictionaries. Turn it off for code, serial numbers and passwords.</source>
        <translation>Korrigiert Wörter anhand der Wörterbücher der Sprachen. Schalten Sie sie für Code, Seriennummern und Passwörter aus.</translation>
    </message>
    <message id="settings.capture.hint">
        <source>Only the languages installed for Tesseract are listed. Install more with your package manager (packages tesseract-ocr-…).</source>
        <translation>Nur die für Tesseract installierten Sprachen werden angezeigt. Weitere installieren Sie mit Ihrer Paketverwaltung (Pakete tesseract-ocr-…).</translation>
    </message>
    <message id="settings.capture.languages">
        <source>Recognition languages</source>
        <translation>Erkennungssprachen</translation>
    </message>
    <message id="settings.capture.languages.count">
        <source>Languages chosen:</source>
        <translation>Gewählte Sprachen:</translation>
    </message>
    <message id="settings.capture.languages.countLine">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="settings.capture.recognition">
        <source>Recognition</source>
        <translation>Erkennung</translation>
    </message>
    <message id="settings.capture.search">
        <source>Search languages</source>
        <translation>Sprachen suchen</translation>
    </message>
    <message id="settings.capture.search.clear">
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
    <message id="settings.dock">
        <source>Show in the task bar</source>
        <translation>In der Taskleiste anzeigen</translation>
    </message>
    <message id="settings.dock.hint">
        <source>When off, Velquin lives in the system tray and its windows stay out of the task bar.</source>
        <translation>Ausgeschaltet bleibt Velquin im Infobereich, und seine Fenster erscheinen nicht in der Taskleiste.</translation>
    </message>
    <message id="settings.language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="settings.language.hint">
        <source>The system language follows your desktop’s language settings.</source>
        <translation>Die Systemsprache folgt den Spracheinstellungen Ihres Desktops.</translation>
    </message>
    <message id="settings.language.relaunch">
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message id="settings.language.relaunchHint">
        <source>The new language applies once Velquin restarts.</source>
        <translation>Die neue Sprache gilt nach einem Neustart von Velquin.</translation>
    </message>
    <message id="settings.language.system">
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message id="settings.launchAtLogin">
        <source>Start Velquin when I log in</source>
        <translation>Velquin bei der Anmeldung starten</translation>
    </message>
    <message id="settings.notSaved.diskFull">
        <source>The disk that holds %1 is full. Your changes last until Velquin quits.</source>
        <translation>Der Datenträger mit %1 ist voll. Ihre Änderungen gelten, bis Velquin beendet wird.</translation>
    </message>
    <message id="settings.notSaved.fileReadOnly">
        <source>The file %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>Die Datei %1 ist schreibgeschützt. Ihre Änderungen gelten, bis Velquin beendet wird.</translation>
    </message>
    <message id="settings.notSaved.folderMissing">
        <source>The folder %1 cannot be made. Your changes last until Velquin quits.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden. Ihre Änderungen gelten, bis Velquin beendet wird.</translation>
    </message>
    <message id="settings.notSaved.folderReadOnly">
        <source>The folder %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>Der Ordner %1 ist schreibgeschützt. Ihre Änderungen gelten, bis Velquin beendet wird.</translation>
    </message>
    <message id="settings.notSaved.notWritten">
        <source>The file %1 could not be written. Your changes last until Velquin quits.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden. Ihre Änderungen gelten, bis Velquin beendet wird.</translation>
    </message>
    <message id="settings.notSaved.title">
        <source>Your settings cannot be saved</source>
        <translation>Ihre Einstellungen können nicht gespeichert werden</translation>
    </message>
    <message id="settings.shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message id="settings.shortcuts.bindYourself">
        <source>Not bound yet: bind it in the desktop’s keyboard settings.</source>
        <translation>Noch nicht zugewiesen: Weisen Sie es in den Tastatureinstellungen der Arbeitsumgebung zu.</translation>
    </message>
    <message id="settings.shortcuts.boundByUser">
        <source>Bound in the desktop’s keyboard settings.</source>
        <translation>In den Tastatureinstellungen der Arbeitsumgebung zugewiesen.</translation>
    </message>
    <message id="settings.shortcuts.hint">
        <source>These shortcuts work in every application. Where the desktop keeps them for itself, bind “velquin --type-clipboard” and “velquin --capture” to keys of your own in its keyboard settings.</source>
        <translation>Diese Tastenkürzel funktionieren in jeder Anwendung. Wenn der Desktop sie für sich beansprucht, legen Sie „velquin --type-clipboard“ und „velquin --capture“ in seinen Tastatureinstellungen auf eigene Tasten.</translation>
    </message>
    <message id="settings.shortcuts.hint.desktop">
        <source>The desktop keeps these shortcuts for Velquin: change their keys in its shortcut settings, where they are listed under Velquin (System Settings › Shortcuts on KDE Plasma).</source>
        <translation>Die Arbeitsumgebung verwaltet diese Tastenkürzel für Velquin: Ändern Sie ihre Tasten in deren Kurzbefehl-Einstellungen, wo sie unter Velquin stehen (Systemeinstellungen › Kurzbefehle unter KDE Plasma).</translation>
    </message>
    <message id="settings.shortcuts.hint.gnome">
        <source>GNOME lets no application take keys, but it runs commands on keys of its custom shortcuts: “velquin --type-clipboard” and “velquin --capture” hand each command to Velquin.</source>
        <translation>GNOME lässt keine Anwendung Tasten belegen, führt aber auf Tasten seiner eigenen Tastenkürzel Befehle aus: „velquin --type-clipboard“ und „velquin --capture“ übergeben jeden Befehl an Velquin.</translation>
    </message>
    <message id="settings.shortcuts.hint.user">
        <source>This desktop lets no application take keys. Bind “velquin --type-clipboard” and “velquin --capture” to keys in its keyboard settings; on sway, add “bindsym Ctrl+Alt+v exec velquin --type-clipboard” and “bindsym Ctrl+Alt+c exec velquin --capture” to its configuration.</source>
        <translation>Diese Arbeitsumgebung lässt keine Anwendung Tasten belegen. Weisen Sie „velquin --type-clipboard“ und „velquin --capture“ in ihren Tastatureinstellungen Tasten zu; unter sway fügen Sie „bindsym Ctrl+Alt+v exec velquin --type-clipboard“ und „bindsym Ctrl+Alt+c exec velquin --capture“ zu seiner Konfiguration hinzu.</translation>
    </message>
    <message id="settings.shortcuts.taken">
        <source>Used by another program: Velquin takes it as soon as it is free.</source>
        <translation>Von einem anderen Programm belegt: Velquin übernimmt es, sobald es frei ist.</translation>
    </message>
    <message id="settings.shortcuts.unbound">
        <source>No keys yet: give it keys in the desktop’s shortcut settings.</source>
        <translation>Noch keine Tasten: Weisen Sie in den Tastenkürzel-Einstellungen der Arbeitsumgebung Tasten zu.</translation>
    </message>
    <message id="settings.shortcuts.writeBindings">
        <source>Add to GNOME</source>
        <translation>Zu GNOME hinzufügen</translation>
    </message>
    <message id="settings.shortcuts.writeBindings.hint">
        <source>Velquin can add these shortcuts to GNOME’s custom shortcuts (Settings › Keyboard), where you can change them.</source>
        <translation>Velquin kann diese Tastenkürzel zu den eigenen Tastenkürzeln von GNOME hinzufügen (Einstellungen › Tastatur), wo Sie sie ändern können.</translation>
    </message>
    <message id="settings.sidebar.subtitle">
        <source>Type · Capture · Recall</source>
        <translation>Tippen · Erfassen · Abrufen</translation>
    </message>
    <message id="settings.startup">
        <source>Start-up</source>
        <translation>Start</translation>
    </message>
    <message id="settings.subtitle.capture">
        <source>Text recognition languages</source>
        <translation>Sprachen der Texterkennung</translation>
    </message>
    <message id="settings.subtitle.general">
        <source>Language, start-up and shortcuts</source>
        <translation>Sprache, Start und Tastenkürzel</translation>
    </message>
    <message id="settings.subtitle.permissions">
        <source>What this session allows</source>
        <translation>Was diese Sitzung erlaubt</translation>
    </message>
    <message id="settings.subtitle.typing">
        <source>Speed, delay and layout of typing</source>
        <translation>Tempo, Verzögerung und Belegung beim Tippen</translation>
    </message>
    <message id="settings.subtitle.updates">
        <source>New versions of Velquin</source>
        <translation>Neue Versionen von Velquin</translation>
    </message>
    <message id="settings.tab.capture">
        <source>Capture</source>
        <translation>Erfassen</translation>
    </message>
    <message id="settings.tab.general">
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message id="settings.tab.permissions">
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message id="settings.tab.typing">
        <source>Typing</source>
        <translation>Tippen</translation>
    </message>
    <message id="settings.tab.updates">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="settings.title">
        <source>Velquin Settings</source>
        <translation>Velquin-Einstellungen</translation>
    </message>
    <message id="settings.typing.delay">
        <source>Delay before typing</source>
        <translation>Verzögerung vor dem Tippen</translation>
    </message>
    <message id="settings.typing.delay.hint">
        <source>Time to click into the target window after choosing Type Clipboard from the menu. The keyboard shortcut always starts after 0.3 seconds.</source>
        <translation>Zeit, um nach „Zwischenablage tippen“ im Menü in das Zielfenster zu klicken. Das Tastenkürzel beginnt immer nach 0,3 Sekunden.</translation>
    </message>
    <message id="settings.typing.escape">
        <source>Stop typing</source>
        <translation>Tippen abbrechen</translation>
    </message>
    <message id="settings.typing.escapeHint">
        <source>Press Escape at any time to stop a text being typed.</source>
        <translation>Drücken Sie jederzeit Esc, um einen Text beim Tippen anzuhalten.</translation>
    </message>
    <message id="settings.typing.layout">
        <source>Layout of the Receiving Window</source>
        <translation>Belegung des empfangenden Fensters</translation>
    </message>
    <message id="settings.typing.layout.all">
        <source>All windows</source>
        <translation>Alle Fenster</translation>
    </message>
    <message id="settings.typing.layout.choose">
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message id="settings.typing.layout.hint">
        <source>Virtual machines, remote desktops and KVM consoles pass the keys on, and the system at the far end reads them with its own keyboard layout. When it differs from this computer’s, choose it here: Velquin then types every character with the keys of that layout.</source>
        <translation>Virtuelle Maschinen, entfernte Desktops und KVM-Konsolen reichen die Tasten weiter, und das System am anderen Ende liest sie mit seiner eigenen Tastaturbelegung. Weicht sie von der dieses Computers ab, wählen Sie sie hier: Velquin tippt dann jedes Zeichen mit den Tasten dieser Belegung.</translation>
    </message>
    <message id="settings.typing.layout.prompt">
        <source>Which layout do the windows read the keys with?</source>
        <translation>Mit welcher Belegung lesen die Fenster die Tasten?</translation>
    </message>
    <message id="settings.typing.layout.search">
        <source>Search Layouts</source>
        <translation>Belegungen suchen</translation>
    </message>
    <message id="settings.typing.layout.thisComputer">
        <source>Same as this computer</source>
        <translation>Wie dieser Computer</translation>
    </message>
    <message id="settings.typing.rules">
        <source>Windows with a layout of their own</source>
        <translation>Fenster mit eigener Belegung</translation>
    </message>
    <message id="settings.typing.rules.add">
        <source>Add the Focused Window</source>
        <translation>Aktives Fenster hinzufügen</translation>
    </message>
    <message id="settings.typing.rules.added">
        <source>Windows of %1 now receive %2.</source>
        <translation>Fenster von %1 erhalten jetzt %2.</translation>
    </message>
    <message id="settings.typing.rules.chooserPrompt">
        <source>Which layout do the windows of %1 read the keys with?</source>
        <translation>Mit welcher Belegung lesen die Fenster von %1 die Tasten?</translation>
    </message>
    <message id="settings.typing.rules.chooserTitle">
        <source>Layout of %1 Windows</source>
        <translation>Belegung der Fenster von %1</translation>
    </message>
    <message id="settings.typing.rules.countdown">
        <source>Click the window to add: %1 s</source>
        <translation>Klicken Sie in das hinzuzufügende Fenster: %1 s</translation>
    </message>
    <message id="settings.typing.rules.layoutOf">
        <source>Layout of %1</source>
        <translation>Belegung von %1</translation>
    </message>
    <message id="settings.typing.rules.noWindow">
        <source>No window had the focus. Try again, and click the window during the countdown.</source>
        <translation>Kein Fenster war aktiv. Versuchen Sie es erneut und klicken Sie während des Countdowns in das Fenster.</translation>
    </message>
    <message id="settings.typing.rules.ownWindow">
        <source>That was Velquin’s own window. Try again, and click the other window during the countdown.</source>
        <translation>Das war das Fenster von Velquin. Versuchen Sie es erneut und klicken Sie während des Countdowns in das andere Fenster.</translation>
    </message>
    <message id="settings.typing.rules.remove">
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message id="settings.typing.rules.removeOf">
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message id="settings.typing.rules.x11only">
        <source>On Wayland, Velquin cannot tell which window has the focus: windows with a layout of their own need an X11 session. The layout for all windows applies.</source>
        <translation>Unter Wayland kann Velquin nicht erkennen, welches Fenster aktiv ist: Fenster mit eigener Belegung erfordern eine X11-Sitzung. Es gilt die Belegung für alle Fenster.</translation>
    </message>
    <message id="settings.typing.speed">
        <source>Typing speed</source>
        <translation>Tippgeschwindigkeit</translation>
    </message>
    <message id="settings.typing.speed.hint">
        <source>Choose a slower speed for remote consoles and virtual machines that drop keys.</source>
        <translation>Wählen Sie ein langsameres Tempo für entfernte Konsolen und virtuelle Maschinen, die Tasten verschlucken.</translation>
    </message>
    <message id="speed.fast">
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message id="speed.normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="speed.slow">
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message id="updates.auto">
        <source>Check automatically</source>
        <translation>Automatisch suchen</translation>
    </message>
    <message id="updates.available.message">
        <source>You have version %1. Velquin never downloads or installs anything itself: get the new version from its release page or from your distribution.</source>
        <translation>Sie haben Version %1. Velquin lädt selbst nichts herunter und installiert nichts: Holen Sie sich die neue Version von ihrer Seite oder von Ihrer Distribution.</translation>
    </message>
    <message id="updates.available.notify">
        <source>Open the release page to see what is new.</source>
        <translation>Öffnen Sie die Versionsseite, um die Neuerungen zu sehen.</translation>
    </message>
    <message id="updates.available.open">
        <source>Open the release page</source>
        <translation>Versionsseite öffnen</translation>
    </message>
    <message id="updates.available.title">
        <source>Velquin %1 is available</source>
        <translation>Velquin %1 ist verfügbar</translation>
    </message>
    <message id="updates.cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Suche nach Updates …</translation>
    </message>
    <message id="updates.failed.insecure">
        <source>The release feed is not served over HTTPS.</source>
        <translation>Der Versions-Feed wird nicht über HTTPS bereitgestellt.</translation>
    </message>
    <message id="updates.failed.malformed">
        <source>The release feed could not be read.</source>
        <translation>Der Versions-Feed konnte nicht gelesen werden.</translation>
    </message>
    <message id="updates.failed.redirected">
        <source>The release feed was redirected away from HTTPS.</source>
        <translation>Der Versions-Feed wurde von HTTPS weg umgeleitet.</translation>
    </message>
    <message id="updates.failed.timeout">
        <source>The server of the release feed did not answer in time.</source>
        <translation>Der Server des Versions-Feeds hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message id="updates.failed.title">
        <source>Velquin could not check for updates</source>
        <translation>Velquin konnte nicht nach Updates suchen</translation>
    </message>
    <message id="updates.failed.tooLarge">
        <source>The release feed is larger than a mebibyte.</source>
        <translation>Der Versions-Feed ist größer als ein Mebibyte.</translation>
    </message>
    <message id="updates.fromPackages">
        <source>This build of Velquin is updated with your system’s packages: your package manager installs new versions.</source>
        <translation>Dieser Build von Velquin wird mit den Paketen Ihres Systems aktualisiert: Ihre Paketverwaltung installiert neue Versionen.</translation>
    </message>
    <message id="updates.installed">
        <source>Installed version</source>
        <translation>Installierte Version</translation>
    </message>
    <message id="updates.last">
        <source>Last checked: %1</source>
        <translation>Zuletzt gesucht: %1</translation>
    </message>
    <message id="updates.never">
        <source>Never checked</source>
        <translation>Noch nie gesucht</translation>
    </message>
    <message id="updates.notes.title">
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message id="updates.now">
        <source>Check Now</source>
        <translation>Jetzt suchen</translation>
    </message>
    <message id="updates.page">
        <source>Everything new, on</source>
        <translation>Alle Neuigkeiten auf</translation>
    </message>
    <message id="updates.text">
        <source>Velquin can look for new versions. It only reads the release list; it never downloads or installs anything itself. Install updates with your package manager.</source>
        <translation>Velquin kann nach neuen Versionen suchen. Es liest nur die Versionsliste und lädt oder installiert nie selbst etwas. Installieren Sie Updates mit Ihrer Paketverwaltung.</translation>
    </message>
    <message id="updates.title">
        <source>Software updates</source>
        <translation>Softwareaktualisierungen</translation>
    </message>
    <message id="updates.upToDate.message">
        <source>Version %1 is the newest.</source>
        <translation>Version %1 ist die neueste.</translation>
    </message>
    <message id="updates.upToDate.title">
        <source>Velquin is up to date</source>
        <translation>Velquin ist auf dem neuesten Stand</translation>
    </message>
</context>
</TS>
