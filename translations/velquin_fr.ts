<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name></name>
    <message id="about.credits.prefix">
        <source>Made by </source>
        <translation>Conçu par </translation>
    </message>
    <message id="about.description">
        <source>Velquin types your clipboard as real keystrokes into remote consoles, virtual machines and forms that refuse pasting, reads text off the screen, and keeps your last ten copied texts at hand.</source>
        <translation>Velquin tape votre presse-papiers sous forme de vraies frappes dans les consoles distantes, les machines virtuelles et les formulaires qui refusent le collage, lit le texte affiché à l’écran et garde vos dix derniers textes copiés à portée de main.</translation>
    </message>
    <message id="about.privacy">
        <source>Everything stays on this computer.</source>
        <translation>Tout reste sur cet ordinateur.</translation>
    </message>
    <message id="about.tagline">
        <source>Types what you can’t paste.</source>
        <translation>Tape ce que vous ne pouvez pas coller.</translation>
    </message>
    <message id="about.version">
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message id="alert.accessibility.message">
        <source>Typing needs an X11 session whose display server accepts synthetic key presses (the XTEST and XInput 2 extensions). On a Wayland session, log out and choose an X11 (Xorg) session on the login screen.</source>
        <translation>La frappe exige une session X11 dont le serveur d’affichage accepte les frappes simulées (extensions XTEST et XInput 2). Dans une session Wayland, déconnectez-vous et choisissez une session X11 (Xorg) sur l’écran de connexion.</translation>
    </message>
    <message id="alert.accessibility.title">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin ne peut pas taper dans cette session</translation>
    </message>
    <message id="alert.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="alert.copyAddress">
        <source>Copy Address</source>
        <translation>Copier l’adresse</translation>
    </message>
    <message id="alert.launchAtLogin.failed">
        <source>Start at login could not be changed</source>
        <translation>Impossible de modifier le lancement à l’ouverture de session</translation>
    </message>
    <message id="alert.linkNotOpened.message">
        <source>No program on this computer opened it. You can copy the address and open it in a web browser.</source>
        <translation>Aucun programme de cet ordinateur ne l’a ouverte. Vous pouvez copier l’adresse et l’ouvrir dans un navigateur web.</translation>
    </message>
    <message id="alert.linkNotOpened.title">
        <source>Velquin could not open this address</source>
        <translation>Velquin n’a pas pu ouvrir cette adresse</translation>
    </message>
    <message id="alert.ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="alert.openSettings">
        <source>Show Help</source>
        <translation>Afficher l’aide</translation>
    </message>
    <message id="alert.relaunchFailed.message">
        <source>The new language needs a new start, but the Velquin program could not be started again (it may have been moved or removed by an update). Velquin keeps running; quit it and start it again yourself.</source>
        <translation>La nouvelle langue demande un nouveau démarrage, mais le programme Velquin n’a pas pu être relancé (une mise à jour l’a peut-être déplacé ou supprimé). Velquin reste ouvert ; quittez-le puis relancez-le vous-même.</translation>
    </message>
    <message id="alert.relaunchFailed.title">
        <source>Velquin could not restart</source>
        <translation>Velquin n’a pas pu redémarrer</translation>
    </message>
    <message id="alert.screen.message">
        <source>The desktop did not let Velquin read the screen. On GNOME and KDE Plasma, allow screenshots when the desktop asks: it asks again at your next capture. Wayland desktops that offer no way to read the screen need an X11 session. Text you select in an application can still be captured.</source>
        <translation>Le bureau n’a pas laissé Velquin lire l’écran. Sous GNOME et KDE Plasma, autorisez les captures d’écran quand le bureau le demande : il le redemandera à votre prochaine capture. Les bureaux Wayland qui n’offrent aucun moyen de lire l’écran exigent une session X11. Le texte sélectionné dans une application reste capturable.</translation>
    </message>
    <message id="alert.screen.title">
        <source>Velquin cannot read the screen</source>
        <translation>Velquin ne peut pas lire l’écran</translation>
    </message>
    <message id="alert.writeBindingsFailed.message">
        <source>GNOME’s keyboard settings refused them. Add them yourself in Settings › Keyboard › Custom Shortcuts: “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Les réglages du clavier de GNOME les ont refusés. Ajoutez-les vous-même dans Paramètres › Clavier › Raccourcis personnalisés : « velquin --type-clipboard » et « velquin --capture ».</translation>
    </message>
    <message id="alert.writeBindingsFailed.title">
        <source>The shortcuts could not be added</source>
        <translation>Impossible d’ajouter les raccourcis</translation>
    </message>
    <message id="coexist.continue">
        <source>Keep Both</source>
        <translation>Garder les deux</translation>
    </message>
    <message id="coexist.failed.message">
        <source>Brindle did not quit. Quit it from its own menu.</source>
        <translation>Brindle ne s’est pas fermé. Quittez-le depuis son propre menu.</translation>
    </message>
    <message id="coexist.failed.title">
        <source>Brindle is still running</source>
        <translation>Brindle est toujours ouvert</translation>
    </message>
    <message id="coexist.message">
        <source>Brindle and Velquin use the same keyboard shortcuts, so one of them may not respond. Quit Brindle while you use Velquin?</source>
        <translation>Brindle et Velquin utilisent les mêmes raccourcis clavier : l’un des deux risque de ne pas réagir. Quitter Brindle pendant que vous utilisez Velquin ?</translation>
    </message>
    <message id="coexist.quit">
        <source>Quit Brindle</source>
        <translation>Quitter Brindle</translation>
    </message>
    <message id="coexist.title">
        <source>Brindle is running too</source>
        <translation>Brindle est également ouvert</translation>
    </message>
    <message id="delay.immediate">
        <source>Immediate</source>
        <translation>Immédiat</translation>
    </message>
    <message id="delay.oneSecond">
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message id="delay.threeSeconds">
        <source>3 seconds</source>
        <translation>3 secondes</translation>
    </message>
    <message id="gnome.shortcut.capture">
        <source>Velquin: Capture Text</source>
        <translation>Velquin : capturer du texte</translation>
    </message>
    <message id="gnome.shortcut.type">
        <source>Velquin: Type Clipboard</source>
        <translation>Velquin : taper le presse-papiers</translation>
    </message>
    <message id="mainmenu.copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="mainmenu.cut">
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message id="mainmenu.edit">
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message id="mainmenu.paste">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="mainmenu.selectAll">
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message id="menu.about">
        <source>About Velquin</source>
        <translation>À propos de Velquin</translation>
    </message>
    <message id="menu.capture">
        <source>Capture Text</source>
        <translation>Capturer du texte</translation>
    </message>
    <message id="menu.header.needsAccess">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin ne peut pas taper dans cette session</translation>
    </message>
    <message id="menu.header.ready">
        <source>Velquin is ready</source>
        <translation>Velquin est prêt</translation>
    </message>
    <message id="menu.history">
        <source>Clipboard History</source>
        <translation>Historique du presse-papiers</translation>
    </message>
    <message id="menu.history.clear">
        <source>Clear History</source>
        <translation>Effacer l’historique</translation>
    </message>
    <message id="menu.history.empty">
        <source>No copied text yet</source>
        <translation>Aucun texte copié pour l’instant</translation>
    </message>
    <message id="menu.quit">
        <source>Quit Velquin</source>
        <translation>Quitter Velquin</translation>
    </message>
    <message id="menu.settings">
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message id="menu.shortcutTaken">
        <source>%1 (%2 is taken)</source>
        <translation>%1 (%2 est pris)</translation>
    </message>
    <message id="menu.status.needsAccess">
        <source>Cannot Type</source>
        <translation>Frappe impossible</translation>
    </message>
    <message id="menu.status.ready">
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message id="menu.stopTyping">
        <source>Stop Typing</source>
        <translation>Arrêter la saisie</translation>
    </message>
    <message id="menu.type">
        <source>Type Clipboard</source>
        <translation>Taper le presse-papiers</translation>
    </message>
    <message id="menu.type.layout">
        <source>Type Clipboard (%1)</source>
        <translation>Taper le presse-papiers (%1)</translation>
    </message>
    <message id="menu.updates">
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message id="notify.busy.body">
        <source>Wait for the current text to finish, or press Escape to stop it.</source>
        <translation>Attendez la fin du texte en cours, ou appuyez sur Échap pour l’arrêter.</translation>
    </message>
    <message id="notify.busy.title">
        <source>Already typing</source>
        <translation>Frappe déjà en cours</translation>
    </message>
    <message id="notify.cancelled.title">
        <source>Typing stopped</source>
        <translation>Frappe interrompue</translation>
    </message>
    <message id="notify.clipboardSilent.body">
        <source>The application that holds the clipboard did not hand over its text in time. Copy the text again, then try again.</source>
        <translation>L’application qui détient le presse-papiers n’a pas transmis son texte à temps. Copiez à nouveau le texte, puis réessayez.</translation>
    </message>
    <message id="notify.clipboardSilent.title">
        <source>The clipboard did not answer</source>
        <translation>Le presse-papiers n’a pas répondu</translation>
    </message>
    <message id="notify.copied.title">
        <source>Text copied</source>
        <translation>Texte copié</translation>
    </message>
    <message id="notify.keysHeld.body">
        <source>A key stayed pressed for 3 seconds (often Ctrl or Alt of the shortcut), so Velquin stopped rather than type wrong characters. Let go of every key and try again.</source>
        <translation>Une touche est restée enfoncée 3 secondes (souvent Ctrl ou Alt du raccourci) : Velquin s’est arrêté plutôt que de taper de mauvais caractères. Relâchez toutes les touches et réessayez.</translation>
    </message>
    <message id="notify.keysHeld.title">
        <source>Typing stopped: a key is held down</source>
        <translation>Frappe arrêtée : une touche reste enfoncée</translation>
    </message>
    <message id="notify.lacks.more">
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message id="notify.layoutLacks.body">
        <source>The keyboard layout in use has no key for: %1. Switch to a layout that has them, or copy a text without them, then try again.</source>
        <translation>La disposition de clavier active n’a aucune touche pour : %1. Passez à une disposition qui les a, ou copiez un texte sans eux, puis réessayez.</translation>
    </message>
    <message id="notify.layoutLacks.secretBody">
        <source>The keyboard layout in use has no key for some characters of this password (%1 of them). Switch to a layout that has them, then try again.</source>
        <translation>La disposition de clavier active n’a aucune touche pour certains caractères de ce mot de passe (%1 en tout). Passez à une disposition qui les a, puis réessayez.</translation>
    </message>
    <message id="notify.layoutLacks.title">
        <source>Typing not started: characters missing from the layout</source>
        <translation>Frappe non lancée : caractères absents de la disposition</translation>
    </message>
    <message id="notify.noText.title">
        <source>No text found</source>
        <translation>Aucun texte trouvé</translation>
    </message>
    <message id="notify.noTray.body">
        <source>There is no tray on this desktop to show its icon. Use Ctrl+Alt+V and Ctrl+Alt+C, or run “velquin --settings”.</source>
        <translation>Ce bureau n’a pas de zone de notification pour afficher son icône. Utilisez Ctrl+Alt+V et Ctrl+Alt+C, ou lancez « velquin --settings ».</translation>
    </message>
    <message id="notify.noTray.title">
        <source>Velquin is running</source>
        <translation>Velquin est lancé</translation>
    </message>
    <message id="notify.notStarted.body">
        <source>The desktop did not let Velquin type into other windows: it refused, or did not answer. Try again, and allow it if the desktop asks.</source>
        <translation>Le bureau n’a pas laissé Velquin taper dans les autres fenêtres : il a refusé, ou n’a pas répondu. Réessayez, et autorisez-le si le bureau le demande.</translation>
    </message>
    <message id="notify.notStarted.title">
        <source>Typing could not start</source>
        <translation>La frappe n’a pas pu commencer</translation>
    </message>
    <message id="notify.nothingToType.body">
        <source>The clipboard holds no text. Copy some text, then try again.</source>
        <translation>Le presse-papiers ne contient aucun texte. Copiez du texte, puis réessayez.</translation>
    </message>
    <message id="notify.nothingToType.title">
        <source>Nothing to type</source>
        <translation>Rien à taper</translation>
    </message>
    <message id="notify.screenUnreadable.cancelled">
        <source>The desktop cancelled the screenshot. Try again.</source>
        <translation>Le bureau a annulé la capture d’écran. Réessayez.</translation>
    </message>
    <message id="notify.screenUnreadable.failed">
        <source>The desktop could not take a screenshot. Try again.</source>
        <translation>Le bureau n’a pas pu prendre de capture d’écran. Réessayez.</translation>
    </message>
    <message id="notify.screenUnreadable.title">
        <source>Velquin could not read the screen</source>
        <translation>Velquin n’a pas pu lire l’écran</translation>
    </message>
    <message id="notify.screenUnreadable.unanswered">
        <source>The desktop did not answer the request for a screenshot in time. Try again.</source>
        <translation>Le bureau n’a pas répondu à temps à la demande de capture d’écran. Réessayez.</translation>
    </message>
    <message id="notify.shortcutTaken.body">
        <source>Velquin cannot use this shortcut until that program lets it go; it takes it as soon as it is free. Meanwhile, use Velquin’s menu in the tray.</source>
        <translation>Velquin ne peut pas utiliser ce raccourci tant que ce programme le garde ; il le prendra dès qu’il sera libre. En attendant, utilisez le menu de Velquin dans la zone de notification.</translation>
    </message>
    <message id="notify.shortcutTaken.title">
        <source>%1 is used by another program</source>
        <translation>%1 est utilisé par un autre programme</translation>
    </message>
    <message id="notify.targetLacks.body">
        <source>The layout of the receiving window, %2, has no key for: %1. Nothing was typed. Copy a text without them, or choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>La disposition de la fenêtre réceptrice, %2, n’a pas de touche pour : %1. Rien n’a été tapé. Copiez un texte sans eux, ou choisissez la disposition de cette fenêtre dans l’onglet Frappe des réglages, puis réessayez.</translation>
    </message>
    <message id="notify.targetLacks.secretBody">
        <source>The layout of the receiving window, %2, has no key for some characters of this password (%1 of them). Nothing was typed. Choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>La disposition de la fenêtre réceptrice, %2, n’a pas de touche pour certains caractères de ce mot de passe (%1 en tout). Rien n’a été tapé. Choisissez la disposition de cette fenêtre dans l’onglet Frappe des réglages, puis réessayez.</translation>
    </message>
    <message id="notify.targetLacks.title">
        <source>Typing not started: characters missing from the receiving window’s layout</source>
        <translation>Frappe non lancée : caractères absents de la disposition de la fenêtre réceptrice</translation>
    </message>
    <message id="notify.textTooLong.body">
        <source>The clipboard holds a text of more than %1 characters, more than Velquin types. Copy a shorter text, then try again.</source>
        <translation>Le presse-papiers contient un texte de plus de %1 caractères, plus que ce que Velquin tape. Copiez un texte plus court, puis réessayez.</translation>
    </message>
    <message id="notify.textTooLong.title">
        <source>Too long to type</source>
        <translation>Trop long pour être tapé</translation>
    </message>
    <message id="notify.typingLost.body">
        <source>The desktop stopped taking Velquin’s keys during the run (permission withdrawn, or the session ended). The rest of the text was not typed.</source>
        <translation>Le bureau a cessé d’accepter les touches de Velquin pendant la frappe (autorisation retirée, ou session terminée). Le reste du texte n’a pas été tapé.</translation>
    </message>
    <message id="notify.typingLost.title">
        <source>Typing stopped by the desktop</source>
        <translation>Frappe arrêtée par le bureau</translation>
    </message>
    <message id="notify.unknownLayout.body">
        <source>This computer has no keyboard layout “%1”, chosen for the receiving window: Velquin types with this computer’s layout instead.</source>
        <translation>Cet ordinateur n’a pas de disposition de clavier « %1 », choisie pour la fenêtre réceptrice : Velquin tape avec la disposition de cet ordinateur à la place.</translation>
    </message>
    <message id="notify.unknownLayout.title">
        <source>Keyboard layout not found</source>
        <translation>Disposition de clavier introuvable</translation>
    </message>
    <message id="permissions.accessibility">
        <source>Keyboard input</source>
        <translation>Saisie clavier</translation>
    </message>
    <message id="permissions.accessibility.detail">
        <source>Types text into other applications as key presses and listens for Escape. Needs an X11 session with the XTEST and XInput 2 extensions.</source>
        <translation>Tape du texte dans les autres applications sous forme de frappes et surveille la touche Échap. Exige une session X11 avec les extensions XTEST et XInput 2.</translation>
    </message>
    <message id="permissions.allow">
        <source>How to Enable</source>
        <translation>Comment l’activer</translation>
    </message>
    <message id="permissions.askAgain">
        <source>Ask Again</source>
        <translation>Redemander</translation>
    </message>
    <message id="permissions.granted">
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message id="permissions.hint">
        <source>Every Xorg session offers both. On Wayland, Velquin types through the desktop instead, and reading the screen needs an X11 session for now. This page updates by itself.</source>
        <translation>Toute session Xorg offre les deux. Sous Wayland, Velquin tape par le bureau, et la lecture de l’écran demande pour l’instant une session X11. Cette page se met à jour d’elle-même.</translation>
    </message>
    <message id="permissions.hint.wayland">
        <source>On Wayland, Velquin cannot watch Escape everywhere: stop a run with “Stop Typing” in its menu (Escape works on KDE Plasma). Screen reading needs an X11 session for now. This page updates by itself.</source>
        <translation>Sous Wayland, Velquin ne peut pas surveiller Échap partout : arrêtez une frappe avec « Arrêter la saisie » dans son menu (Échap fonctionne sous KDE Plasma). La lecture de l’écran demande pour l’instant une session X11. Cette page se met à jour d’elle-même.</translation>
    </message>
    <message id="permissions.intro">
        <source>What Velquin needs</source>
        <translation>Ce dont Velquin a besoin</translation>
    </message>
    <message id="permissions.missing">
        <source>Unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message id="permissions.privacy.text">
        <source>Velquin reads the screen only inside the area you select, and only when you ask. Recognition runs on this computer; nothing you type, copy or capture is sent anywhere or written to disk. Text from password managers is never kept in the history.</source>
        <translation>Velquin ne lit l’écran que dans la zone que vous sélectionnez, et seulement à votre demande. La reconnaissance se fait sur cet ordinateur ; rien de ce que vous tapez, copiez ou capturez n’est envoyé ailleurs ni écrit sur le disque. Le texte des gestionnaires de mots de passe n’est jamais gardé dans l’historique.</translation>
    </message>
    <message id="permissions.privacy.title">
        <source>Your privacy</source>
        <translation>Votre vie privée</translation>
    </message>
    <message id="permissions.screen">
        <source>Screen reading</source>
        <translation>Lecture de l’écran</translation>
    </message>
    <message id="permissions.screen.detail">
        <source>Reads the area of the screen you select to recognize its text. On GNOME and KDE Plasma, the desktop asks you once.</source>
        <translation>Lit la zone de l’écran que vous sélectionnez pour en reconnaître le texte. Sous GNOME et KDE Plasma, le bureau vous le demande une fois.</translation>
    </message>
    <message id="permissions.shortcuts.application">
        <source>%1 and %2 work in every application.</source>
        <translation>%1 et %2 fonctionnent dans toutes les applications.</translation>
    </message>
    <message id="permissions.shortcuts.bindYourself">
        <source>This desktop lets you bind “velquin --type-clipboard” and “velquin --capture” to keys yourself: the General tab says how.</source>
        <translation>Ce bureau vous laisse associer vous-même « velquin --type-clipboard » et « velquin --capture » à des touches : l’onglet Général explique comment.</translation>
    </message>
    <message id="permissions.shortcuts.desktop">
        <source>The desktop keeps %1 and %2 for Velquin; change their keys in its shortcut settings.</source>
        <translation>Le bureau garde %1 et %2 pour Velquin ; modifiez leurs touches dans ses réglages de raccourcis.</translation>
    </message>
    <message id="permissions.shortcuts.missing">
        <source>Not every shortcut works yet: the General tab says which, and how to bind it.</source>
        <translation>Tous les raccourcis ne fonctionnent pas encore : l’onglet Général indique lesquels, et comment les associer.</translation>
    </message>
    <message id="permissions.shortcuts.open">
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message id="permissions.shortcuts.user">
        <source>Bound by you in the desktop’s keyboard settings to “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Associés par vous dans les réglages du clavier du bureau à « velquin --type-clipboard » et « velquin --capture ».</translation>
    </message>
    <message id="permissions.typing.askedEachSession">
        <source>Types text into other applications through the desktop, which asks you at the first typing of every session: allow it, and it types.</source>
        <translation>Tape du texte dans les autres applications par le bureau, qui vous le demande à la première frappe de chaque session : autorisez-le, et il tape.</translation>
    </message>
    <message id="permissions.typing.granted">
        <source>Types text into other applications through the desktop, which keeps your consent. You can withdraw it in the desktop’s privacy settings.</source>
        <translation>Tape du texte dans les autres applications par le bureau, qui garde votre accord. Vous pouvez le retirer dans les réglages de confidentialité du bureau.</translation>
    </message>
    <message id="permissions.typing.grantedForSession">
        <source>Types text into other applications through the desktop, with your consent for this session; the desktop asks again in the next one.</source>
        <translation>Tape du texte dans les autres applications par le bureau, avec votre accord pour cette session ; le bureau le redemandera à la suivante.</translation>
    </message>
    <message id="permissions.typing.none">
        <source>This desktop offers applications no way to type into other windows. Velquin types on GNOME, KDE Plasma and wlroots desktops such as sway, and in X11 sessions.</source>
        <translation>Ce bureau n’offre aux applications aucun moyen de taper dans d’autres fenêtres. Velquin tape sous GNOME, KDE Plasma et les bureaux wlroots comme sway, et dans les sessions X11.</translation>
    </message>
    <message id="permissions.typing.notAsked">
        <source>Types text into other applications through the desktop, which asks you once, the first time Velquin types: allow it, and let the desktop remember your choice.</source>
        <translation>Tape du texte dans les autres applications par le bureau, qui vous le demande une fois, la première fois que Velquin tape : autorisez-le et laissez le bureau mémoriser votre choix.</translation>
    </message>
    <message id="permissions.typing.refused">
        <source>You refused it in the desktop’s dialog. Velquin asks again at its next typing run, or now with the button.</source>
        <translation>Vous l’avez refusé dans la fenêtre du bureau. Velquin le redemandera à la prochaine frappe, ou tout de suite avec le bouton.</translation>
    </message>
    <message id="permissions.typing.virtualKeyboard">
        <source>Types text into other applications through the compositor’s virtual keyboard, with a keymap of its own: every character types, whatever your layout.</source>
        <translation>Tape du texte dans les autres applications par le clavier virtuel du compositeur, avec sa propre disposition : chaque caractère se tape, quelle que soit la vôtre.</translation>
    </message>
    <message id="settings.capture.correction">
        <source>Language correction</source>
        <translation>Correction linguistique</translation>
    </message>
    <message id="settings.capture.correction.hint">
        <source>Corrects words with the languages’ dictionaries. Turn it off for code, serial numbers and passwords.</source>
        <translation>Corrige les mots avec les dictionnaires des langues. Désactivez-la pour du code, des numéros de série et des mots de passe.</translation>
    </message>
    <message id="settings.capture.hint">
        <source>Only the languages installed for Tesseract are listed. Install more with your package manager (packages tesseract-ocr-…).</source>
        <translation>Seules les langues installées pour Tesseract sont proposées. Installez-en d’autres avec votre gestionnaire de paquets (paquets tesseract-ocr-…).</translation>
    </message>
    <message id="settings.capture.languages">
        <source>Recognition languages</source>
        <translation>Langues de reconnaissance</translation>
    </message>
    <message id="settings.capture.languages.count">
        <source>Languages chosen:</source>
        <translation>Langues choisies :</translation>
    </message>
    <message id="settings.capture.languages.countLine">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="settings.capture.recognition">
        <source>Recognition</source>
        <translation>Reconnaissance</translation>
    </message>
    <message id="settings.capture.search">
        <source>Search languages</source>
        <translation>Rechercher une langue</translation>
    </message>
    <message id="settings.capture.search.clear">
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message id="settings.dock">
        <source>Show in the task bar</source>
        <translation>Afficher dans la barre des tâches</translation>
    </message>
    <message id="settings.dock.hint">
        <source>When off, Velquin lives in the system tray and its windows stay out of the task bar.</source>
        <translation>Désactivé, Velquin reste dans la zone de notification et ses fenêtres n’apparaissent pas dans la barre des tâches.</translation>
    </message>
    <message id="settings.language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="settings.language.hint">
        <source>The system language follows your desktop’s language settings.</source>
        <translation>La langue du système suit les réglages de langue de votre bureau.</translation>
    </message>
    <message id="settings.language.relaunch">
        <source>Restart Now</source>
        <translation>Redémarrer</translation>
    </message>
    <message id="settings.language.relaunchHint">
        <source>The new language applies once Velquin restarts.</source>
        <translation>La nouvelle langue s’appliquera au redémarrage de Velquin.</translation>
    </message>
    <message id="settings.language.system">
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message id="settings.launchAtLogin">
        <source>Start Velquin when I log in</source>
        <translation>Lancer Velquin à l’ouverture de session</translation>
    </message>
    <message id="settings.notSaved.diskFull">
        <source>The disk that holds %1 is full. Your changes last until Velquin quits.</source>
        <translation>Le disque qui contient %1 est plein. Vos modifications dureront jusqu’à ce que Velquin quitte.</translation>
    </message>
    <message id="settings.notSaved.fileReadOnly">
        <source>The file %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>Le fichier %1 est en lecture seule. Vos modifications dureront jusqu’à ce que Velquin quitte.</translation>
    </message>
    <message id="settings.notSaved.folderMissing">
        <source>The folder %1 cannot be made. Your changes last until Velquin quits.</source>
        <translation>Le dossier %1 ne peut pas être créé. Vos modifications dureront jusqu’à ce que Velquin quitte.</translation>
    </message>
    <message id="settings.notSaved.folderReadOnly">
        <source>The folder %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>Le dossier %1 est en lecture seule. Vos modifications dureront jusqu’à ce que Velquin quitte.</translation>
    </message>
    <message id="settings.notSaved.notWritten">
        <source>The file %1 could not be written. Your changes last until Velquin quits.</source>
        <translation>Le fichier %1 n’a pas pu être écrit. Vos modifications dureront jusqu’à ce que Velquin quitte.</translation>
    </message>
    <message id="settings.notSaved.title">
        <source>Your settings cannot be saved</source>
        <translation>Vos réglages ne peuvent pas être enregistrés</translation>
    </message>
    <message id="settings.shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message id="settings.shortcuts.bindYourself">
        <source>Not bound yet: bind it in the desktop’s keyboard settings.</source>
        <translation>Pas encore associé : associez-le dans les réglages de clavier du bureau.</translation>
    </message>
    <message id="settings.shortcuts.boundByUser">
        <source>Bound in the desktop’s keyboard settings.</source>
        <translation>Attribué dans les réglages du clavier du bureau.</translation>
    </message>
    <message id="settings.shortcuts.hint">
        <source>These shortcuts work in every application. Where the desktop keeps them for itself, bind “velquin --type-clipboard” and “velquin --capture” to keys of your own in its keyboard settings.</source>
        <translation>Ces raccourcis fonctionnent dans toutes les applications. Si le bureau se les réserve, associez « velquin --type-clipboard » et « velquin --capture » à vos propres touches dans ses réglages clavier.</translation>
    </message>
    <message id="settings.shortcuts.hint.desktop">
        <source>The desktop keeps these shortcuts for Velquin: change their keys in its shortcut settings, where they are listed under Velquin (System Settings › Shortcuts on KDE Plasma).</source>
        <translation>Le bureau garde ces raccourcis pour Velquin : changez leurs touches dans ses réglages de raccourcis, où ils figurent sous Velquin (Configuration du système › Raccourcis sous KDE Plasma).</translation>
    </message>
    <message id="settings.shortcuts.hint.gnome">
        <source>GNOME lets no application take keys, but it runs commands on keys of its custom shortcuts: “velquin --type-clipboard” and “velquin --capture” hand each command to Velquin.</source>
        <translation>GNOME ne laisse aucune application prendre des touches, mais il lance des commandes sur les touches de ses raccourcis personnalisés : « velquin --type-clipboard » et « velquin --capture » transmettent chaque commande à Velquin.</translation>
    </message>
    <message id="settings.shortcuts.hint.user">
        <source>This desktop lets no application take keys. Bind “velquin --type-clipboard” and “velquin --capture” to keys in its keyboard settings; on sway, add “bindsym Ctrl+Alt+v exec velquin --type-clipboard” and “bindsym Ctrl+Alt+c exec velquin --capture” to its configuration.</source>
        <translation>Ce bureau ne laisse aucune application prendre de touches. Associez « velquin --type-clipboard » et « velquin --capture » à des touches dans ses réglages de clavier ; sous sway, ajoutez « bindsym Ctrl+Alt+v exec velquin --type-clipboard » et « bindsym Ctrl+Alt+c exec velquin --capture » à sa configuration.</translation>
    </message>
    <message id="settings.shortcuts.taken">
        <source>Used by another program: Velquin takes it as soon as it is free.</source>
        <translation>Utilisé par un autre programme : Velquin le prendra dès qu’il sera libre.</translation>
    </message>
    <message id="settings.shortcuts.unbound">
        <source>No keys yet: give it keys in the desktop’s shortcut settings.</source>
        <translation>Sans touches pour l’instant : attribuez-lui des touches dans les réglages de raccourcis du bureau.</translation>
    </message>
    <message id="settings.shortcuts.writeBindings">
        <source>Add to GNOME</source>
        <translation>Ajouter à GNOME</translation>
    </message>
    <message id="settings.shortcuts.writeBindings.hint">
        <source>Velquin can add these shortcuts to GNOME’s custom shortcuts (Settings › Keyboard), where you can change them.</source>
        <translation>Velquin peut ajouter ces raccourcis aux raccourcis personnalisés de GNOME (Paramètres › Clavier), où vous pourrez les modifier.</translation>
    </message>
    <message id="settings.sidebar.subtitle">
        <source>Type · Capture · Recall</source>
        <translation>Taper · Capturer · Retrouver</translation>
    </message>
    <message id="settings.startup">
        <source>Start-up</source>
        <translation>Démarrage</translation>
    </message>
    <message id="settings.subtitle.capture">
        <source>Text recognition languages</source>
        <translation>Langues de reconnaissance du texte</translation>
    </message>
    <message id="settings.subtitle.general">
        <source>Language, start-up and shortcuts</source>
        <translation>Langue, démarrage et raccourcis</translation>
    </message>
    <message id="settings.subtitle.permissions">
        <source>What this session allows</source>
        <translation>Ce que permet cette session</translation>
    </message>
    <message id="settings.subtitle.typing">
        <source>Speed, delay and layout of typing</source>
        <translation>Vitesse, délai et disposition de frappe</translation>
    </message>
    <message id="settings.subtitle.updates">
        <source>New versions of Velquin</source>
        <translation>Nouvelles versions de Velquin</translation>
    </message>
    <message id="settings.tab.capture">
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message id="settings.tab.general">
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message id="settings.tab.permissions">
        <source>Permissions</source>
        <translation>Autorisations</translation>
    </message>
    <message id="settings.tab.typing">
        <source>Typing</source>
        <translation>Frappe</translation>
    </message>
    <message id="settings.tab.updates">
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message id="settings.title">
        <source>Velquin Settings</source>
        <translation>Réglages de Velquin</translation>
    </message>
    <message id="settings.typing.delay">
        <source>Delay before typing</source>
        <translation>Délai avant la frappe</translation>
    </message>
    <message id="settings.typing.delay.hint">
        <source>Time to click into the target window after choosing Type Clipboard from the menu. The keyboard shortcut always starts after 0.3 seconds.</source>
        <translation>Le temps de cliquer dans la fenêtre cible après avoir choisi Taper le presse-papiers dans le menu. Le raccourci clavier démarre toujours après 0,3 seconde.</translation>
    </message>
    <message id="settings.typing.escape">
        <source>Stop typing</source>
        <translation>Arrêter la frappe</translation>
    </message>
    <message id="settings.typing.escapeHint">
        <source>Press Escape at any time to stop a text being typed.</source>
        <translation>Appuyez sur Échap à tout moment pour arrêter un texte en cours de frappe.</translation>
    </message>
    <message id="settings.typing.layout">
        <source>Layout of the Receiving Window</source>
        <translation>Disposition de la fenêtre réceptrice</translation>
    </message>
    <message id="settings.typing.layout.all">
        <source>All windows</source>
        <translation>Toutes les fenêtres</translation>
    </message>
    <message id="settings.typing.layout.choose">
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message id="settings.typing.layout.hint">
        <source>Virtual machines, remote desktops and KVM consoles pass the keys on, and the system at the far end reads them with its own keyboard layout. When it differs from this computer’s, choose it here: Velquin then types every character with the keys of that layout.</source>
        <translation>Les machines virtuelles, bureaux à distance et consoles KVM transmettent les touches, et le système à l’autre bout les lit avec sa propre disposition de clavier. Si elle diffère de celle de cet ordinateur, choisissez-la ici : Velquin tape alors chaque caractère avec les touches de cette disposition.</translation>
    </message>
    <message id="settings.typing.layout.prompt">
        <source>Which layout do the windows read the keys with?</source>
        <translation>Avec quelle disposition les fenêtres lisent-elles les touches ?</translation>
    </message>
    <message id="settings.typing.layout.search">
        <source>Search Layouts</source>
        <translation>Rechercher une disposition</translation>
    </message>
    <message id="settings.typing.layout.thisComputer">
        <source>Same as this computer</source>
        <translation>Comme cet ordinateur</translation>
    </message>
    <message id="settings.typing.rules">
        <source>Windows with a layout of their own</source>
        <translation>Fenêtres avec leur propre disposition</translation>
    </message>
    <message id="settings.typing.rules.add">
        <source>Add the Focused Window</source>
        <translation>Ajouter la fenêtre active</translation>
    </message>
    <message id="settings.typing.rules.added">
        <source>Windows of %1 now receive %2.</source>
        <translation>Les fenêtres de %1 reçoivent désormais %2.</translation>
    </message>
    <message id="settings.typing.rules.chooserPrompt">
        <source>Which layout do the windows of %1 read the keys with?</source>
        <translation>Avec quelle disposition les fenêtres de %1 lisent-elles les touches ?</translation>
    </message>
    <message id="settings.typing.rules.chooserTitle">
        <source>Layout of %1 Windows</source>
        <translation>Disposition des fenêtres de %1</translation>
    </message>
    <message id="settings.typing.rules.countdown">
        <source>Click the window to add: %1 s</source>
        <translation>Cliquez dans la fenêtre à ajouter : %1 s</translation>
    </message>
    <message id="settings.typing.rules.layoutOf">
        <source>Layout of %1</source>
        <translation>Disposition de %1</translation>
    </message>
    <message id="settings.typing.rules.noWindow">
        <source>No window had the focus. Try again, and click the window during the countdown.</source>
        <translation>Aucune fenêtre n’était active. Réessayez, et cliquez dans la fenêtre pendant le décompte.</translation>
    </message>
    <message id="settings.typing.rules.ownWindow">
        <source>That was Velquin’s own window. Try again, and click the other window during the countdown.</source>
        <translation>C’était la fenêtre de Velquin. Réessayez, et cliquez dans l’autre fenêtre pendant le décompte.</translation>
    </message>
    <message id="settings.typing.rules.remove">
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message id="settings.typing.rules.removeOf">
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
    <message id="settings.typing.rules.x11only">
        <source>On Wayland, Velquin cannot tell which window has the focus: windows with a layout of their own need an X11 session. The layout for all windows applies.</source>
        <translation>Sous Wayland, Velquin ne peut pas savoir quelle fenêtre est active : les fenêtres avec leur propre disposition exigent une session X11. La disposition de toutes les fenêtres s’applique.</translation>
    </message>
    <message id="settings.typing.speed">
        <source>Typing speed</source>
        <translation>Vitesse de frappe</translation>
    </message>
    <message id="settings.typing.speed.hint">
        <source>Choose a slower speed for remote consoles and virtual machines that drop keys.</source>
        <translation>Choisissez une vitesse plus lente pour les consoles distantes et les machines virtuelles qui perdent des touches.</translation>
    </message>
    <message id="speed.fast">
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message id="speed.normal">
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message id="speed.slow">
        <source>Slow</source>
        <translation>Lente</translation>
    </message>
    <message id="updates.auto">
        <source>Check automatically</source>
        <translation>Rechercher automatiquement</translation>
    </message>
    <message id="updates.available.message">
        <source>You have version %1. Velquin never downloads or installs anything itself: get the new version from its release page or from your distribution.</source>
        <translation>Vous avez la version %1. Velquin ne télécharge ni n’installe rien lui-même : procurez-vous la nouvelle version sur sa page ou auprès de votre distribution.</translation>
    </message>
    <message id="updates.available.notify">
        <source>Open the release page to see what is new.</source>
        <translation>Ouvrez la page de la version pour voir les nouveautés.</translation>
    </message>
    <message id="updates.available.open">
        <source>Open the release page</source>
        <translation>Ouvrir la page de la version</translation>
    </message>
    <message id="updates.available.title">
        <source>Velquin %1 is available</source>
        <translation>Velquin %1 est disponible</translation>
    </message>
    <message id="updates.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message id="updates.failed.insecure">
        <source>The release feed is not served over HTTPS.</source>
        <translation>Le flux des versions n’est pas servi en HTTPS.</translation>
    </message>
    <message id="updates.failed.malformed">
        <source>The release feed could not be read.</source>
        <translation>Le flux des versions est illisible.</translation>
    </message>
    <message id="updates.failed.redirected">
        <source>The release feed was redirected away from HTTPS.</source>
        <translation>Le flux des versions a été redirigé hors de HTTPS.</translation>
    </message>
    <message id="updates.failed.timeout">
        <source>The server of the release feed did not answer in time.</source>
        <translation>Le serveur du flux des versions n’a pas répondu à temps.</translation>
    </message>
    <message id="updates.failed.title">
        <source>Velquin could not check for updates</source>
        <translation>Velquin n’a pas pu rechercher de mises à jour</translation>
    </message>
    <message id="updates.failed.tooLarge">
        <source>The release feed is larger than a mebibyte.</source>
        <translation>Le flux des versions dépasse un mébioctet.</translation>
    </message>
    <message id="updates.fromPackages">
        <source>This build of Velquin is updated with your system’s packages: your package manager installs new versions.</source>
        <translation>Cette version de Velquin est mise à jour avec les paquets de votre système : votre gestionnaire de paquets installe les nouvelles versions.</translation>
    </message>
    <message id="updates.installed">
        <source>Installed version</source>
        <translation>Version installée</translation>
    </message>
    <message id="updates.last">
        <source>Last checked: %1</source>
        <translation>Dernière recherche : %1</translation>
    </message>
    <message id="updates.never">
        <source>Never checked</source>
        <translation>Jamais recherché</translation>
    </message>
    <message id="updates.notes.title">
        <source>Release notes</source>
        <translation>Notes de version</translation>
    </message>
    <message id="updates.now">
        <source>Check Now</source>
        <translation>Rechercher</translation>
    </message>
    <message id="updates.page">
        <source>Everything new, on</source>
        <translation>Toutes les nouveautés sur</translation>
    </message>
    <message id="updates.text">
        <source>Velquin can look for new versions. It only reads the release list; it never downloads or installs anything itself. Install updates with your package manager.</source>
        <translation>Velquin peut rechercher les nouvelles versions. Il se contente de lire la liste des versions ; il ne télécharge ni n’installe jamais rien lui-même. Installez les mises à jour avec votre gestionnaire de paquets.</translation>
    </message>
    <message id="updates.title">
        <source>Software updates</source>
        <translation>Mises à jour logicielles</translation>
    </message>
    <message id="updates.upToDate.message">
        <source>Version %1 is the newest.</source>
        <translation>La version %1 est la plus récente.</translation>
    </message>
    <message id="updates.upToDate.title">
        <source>Velquin is up to date</source>
        <translation>Velquin est à jour</translation>
    </message>
</context>
</TS>
