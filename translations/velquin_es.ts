<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name></name>
    <message id="about.credits.prefix">
        <source>Made by </source>
        <translation>Creado por </translation>
    </message>
    <message id="about.description">
        <source>Velquin types your clipboard as real keystrokes into remote consoles, virtual machines and forms that refuse pasting, reads text off the screen, and keeps your last ten copied texts at hand.</source>
        <translation>Velquin escribe su portapapeles como pulsaciones reales en consolas remotas, máquinas virtuales y formularios que no permiten pegar, lee texto de la pantalla y mantiene a mano los diez últimos textos copiados.</translation>
    </message>
    <message id="about.privacy">
        <source>Everything stays on this computer.</source>
        <translation>Todo se queda en este ordenador.</translation>
    </message>
    <message id="about.tagline">
        <source>Types what you can’t paste.</source>
        <translation>Escribe lo que no puede pegar.</translation>
    </message>
    <message id="about.version">
        <source>Version %1 (%2)</source>
        <translation>Versión %1 (%2)</translation>
    </message>
    <message id="alert.accessibility.message">
        <source>Typing needs an X11 session whose display server accepts synthetic key presses (the XTEST and XInput 2 extensions). On a Wayland session, log out and choose an X11 (Xorg) session on the login screen.</source>
        <translation>Para escribir se necesita una sesión X11 cuyo servidor gráfico acepte pulsaciones simuladas (extensiones XTEST y XInput 2). En una sesión Wayland, cierre la sesión y elija una sesión X11 (Xorg) en la pantalla de inicio.</translation>
    </message>
    <message id="alert.accessibility.title">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin no puede escribir en esta sesión</translation>
    </message>
    <message id="alert.cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="alert.copyAddress">
        <source>Copy Address</source>
        <translation>Copiar dirección</translation>
    </message>
    <message id="alert.launchAtLogin.failed">
        <source>Start at login could not be changed</source>
        <translation>No se pudo cambiar el inicio al iniciar sesión</translation>
    </message>
    <message id="alert.linkNotOpened.message">
        <source>No program on this computer opened it. You can copy the address and open it in a web browser.</source>
        <translation>Ningún programa de este equipo la abrió. Puede copiar la dirección y abrirla en un navegador web.</translation>
    </message>
    <message id="alert.linkNotOpened.title">
        <source>Velquin could not open this address</source>
        <translation>Velquin no pudo abrir esta dirección</translation>
    </message>
    <message id="alert.ok">
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message id="alert.openSettings">
        <source>Show Help</source>
        <translation>Mostrar la ayuda</translation>
    </message>
    <message id="alert.relaunchFailed.message">
        <source>The new language needs a new start, but the Velquin program could not be started again (it may have been moved or removed by an update). Velquin keeps running; quit it and start it again yourself.</source>
        <translation>El nuevo idioma requiere reiniciar, pero no se pudo volver a iniciar el programa Velquin (puede que una actualización lo haya movido o eliminado). Velquin sigue abierto; ciérrelo y vuelva a iniciarlo usted mismo.</translation>
    </message>
    <message id="alert.relaunchFailed.title">
        <source>Velquin could not restart</source>
        <translation>Velquin no se pudo reiniciar</translation>
    </message>
    <message id="alert.screen.message">
        <source>The desktop did not let Velquin read the screen. On GNOME and KDE Plasma, allow screenshots when the desktop asks: it asks again at your next capture. Wayland desktops that offer no way to read the screen need an X11 session. Text you select in an application can still be captured.</source>
        <translation>El escritorio no dejó que Velquin leyera la pantalla. En GNOME y KDE Plasma, permita las capturas de pantalla cuando el escritorio lo pregunte: volverá a preguntarlo en su próxima captura. Los escritorios Wayland que no ofrecen ninguna forma de leer la pantalla requieren una sesión X11. El texto seleccionado en una aplicación se puede seguir capturando.</translation>
    </message>
    <message id="alert.screen.title">
        <source>Velquin cannot read the screen</source>
        <translation>Velquin no puede leer la pantalla</translation>
    </message>
    <message id="alert.writeBindingsFailed.message">
        <source>GNOME’s keyboard settings refused them. Add them yourself in Settings › Keyboard › Custom Shortcuts: “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Los ajustes de teclado de GNOME los rechazaron. Añádalos usted en Configuración › Teclado › Atajos personalizados: «velquin --type-clipboard» y «velquin --capture».</translation>
    </message>
    <message id="alert.writeBindingsFailed.title">
        <source>The shortcuts could not be added</source>
        <translation>No se pudieron añadir los atajos</translation>
    </message>
    <message id="coexist.continue">
        <source>Keep Both</source>
        <translation>Mantener ambos</translation>
    </message>
    <message id="coexist.failed.message">
        <source>Brindle did not quit. Quit it from its own menu.</source>
        <translation>Brindle no se cerró. Ciérrelo desde su propio menú.</translation>
    </message>
    <message id="coexist.failed.title">
        <source>Brindle is still running</source>
        <translation>Brindle sigue abierto</translation>
    </message>
    <message id="coexist.message">
        <source>Brindle and Velquin use the same keyboard shortcuts, so one of them may not respond. Quit Brindle while you use Velquin?</source>
        <translation>Brindle y Velquin usan los mismos atajos de teclado, por lo que uno de ellos podría no responder. ¿Salir de Brindle mientras usa Velquin?</translation>
    </message>
    <message id="coexist.quit">
        <source>Quit Brindle</source>
        <translation>Salir de Brindle</translation>
    </message>
    <message id="coexist.title">
        <source>Brindle is running too</source>
        <translation>Brindle también está abierto</translation>
    </message>
    <message id="delay.immediate">
        <source>Immediate</source>
        <translation>Inmediato</translation>
    </message>
    <message id="delay.oneSecond">
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message id="delay.threeSeconds">
        <source>3 seconds</source>
        <translation>3 segundos</translation>
    </message>
    <message id="gnome.shortcut.capture">
        <source>Velquin: Capture Text</source>
        <translation>Velquin: capturar texto</translation>
    </message>
    <message id="gnome.shortcut.type">
        <source>Velquin: Type Clipboard</source>
        <translation>Velquin: escribir el portapapeles</translation>
    </message>
    <message id="mainmenu.copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="mainmenu.cut">
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message id="mainmenu.edit">
        <source>Edit</source>
        <translation>Edición</translation>
    </message>
    <message id="mainmenu.paste">
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message id="mainmenu.selectAll">
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="menu.about">
        <source>About Velquin</source>
        <translation>Acerca de Velquin</translation>
    </message>
    <message id="menu.capture">
        <source>Capture Text</source>
        <translation>Capturar texto</translation>
    </message>
    <message id="menu.header.needsAccess">
        <source>Velquin cannot type in this session</source>
        <translation>Velquin no puede escribir en esta sesión</translation>
    </message>
    <message id="menu.header.ready">
        <source>Velquin is ready</source>
        <translation>Velquin está listo</translation>
    </message>
    <message id="menu.history">
        <source>Clipboard History</source>
        <translation>Historial del portapapeles</translation>
    </message>
    <message id="menu.history.clear">
        <source>Clear History</source>
        <translation>Borrar el historial</translation>
    </message>
    <message id="menu.history.empty">
        <source>No copied text yet</source>
        <translation>Aún no hay texto copiado</translation>
    </message>
    <message id="menu.quit">
        <source>Quit Velquin</source>
        <translation>Salir de Velquin</translation>
    </message>
    <message id="menu.settings">
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message id="menu.shortcutTaken">
        <source>%1 (%2 is taken)</source>
        <translation>%1 (%2 ocupado)</translation>
    </message>
    <message id="menu.status.needsAccess">
        <source>Cannot Type</source>
        <translation>No puede escribir</translation>
    </message>
    <message id="menu.status.ready">
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message id="menu.stopTyping">
        <source>Stop Typing</source>
        <translation>Detener la escritura</translation>
    </message>
    <message id="menu.type">
        <source>Type Clipboard</source>
        <translation>Escribir el portapapeles</translation>
    </message>
    <message id="menu.type.layout">
        <source>Type Clipboard (%1)</source>
        <translation>Escribir el portapapeles (%1)</translation>
    </message>
    <message id="menu.updates">
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message id="notify.busy.body">
        <source>Wait for the current text to finish, or press Escape to stop it.</source>
        <translation>Espere a que termine el texto en curso o pulse Esc para detenerlo.</translation>
    </message>
    <message id="notify.busy.title">
        <source>Already typing</source>
        <translation>Ya se está escribiendo</translation>
    </message>
    <message id="notify.cancelled.title">
        <source>Typing stopped</source>
        <translation>Escritura detenida</translation>
    </message>
    <message id="notify.clipboardSilent.body">
        <source>The application that holds the clipboard did not hand over its text in time. Copy the text again, then try again.</source>
        <translation>La aplicación que tiene el portapapeles no entregó su texto a tiempo. Copie el texto de nuevo y vuelva a intentarlo.</translation>
    </message>
    <message id="notify.clipboardSilent.title">
        <source>The clipboard did not answer</source>
        <translation>El portapapeles no respondió</translation>
    </message>
    <message id="notify.copied.title">
        <source>Text copied</source>
        <translation>Texto copiado</translation>
    </message>
    <message id="notify.keysHeld.body">
        <source>A key stayed pressed for 3 seconds (often Ctrl or Alt of the shortcut), so Velquin stopped rather than type wrong characters. Let go of every key and try again.</source>
        <translation>Una tecla siguió pulsada durante 3 segundos (a menudo Ctrl o Alt del atajo), así que Velquin se detuvo en lugar de escribir caracteres erróneos. Suelte todas las teclas e inténtelo de nuevo.</translation>
    </message>
    <message id="notify.keysHeld.title">
        <source>Typing stopped: a key is held down</source>
        <translation>Escritura detenida: hay una tecla pulsada</translation>
    </message>
    <message id="notify.lacks.more">
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message id="notify.layoutLacks.body">
        <source>The keyboard layout in use has no key for: %1. Switch to a layout that has them, or copy a text without them, then try again.</source>
        <translation>La distribución de teclado activa no tiene tecla para: %1. Cambie a una distribución que los tenga, o copie un texto sin ellos, e inténtelo de nuevo.</translation>
    </message>
    <message id="notify.layoutLacks.secretBody">
        <source>The keyboard layout in use has no key for some characters of this password (%1 of them). Switch to a layout that has them, then try again.</source>
        <translation>La distribución de teclado activa no tiene tecla para algunos caracteres de esta contraseña (%1 en total). Cambie a una distribución que los tenga e inténtelo de nuevo.</translation>
    </message>
    <message id="notify.layoutLacks.title">
        <source>Typing not started: characters missing from the layout</source>
        <translation>Escritura no iniciada: faltan caracteres en la distribución</translation>
    </message>
    <message id="notify.noText.title">
        <source>No text found</source>
        <translation>No se encontró texto</translation>
    </message>
    <message id="notify.noTray.body">
        <source>There is no tray on this desktop to show its icon. Use Ctrl+Alt+V and Ctrl+Alt+C, or run “velquin --settings”.</source>
        <translation>Este escritorio no tiene bandeja del sistema para mostrar su icono. Use Ctrl+Alt+V y Ctrl+Alt+C, o ejecute «velquin --settings».</translation>
    </message>
    <message id="notify.noTray.title">
        <source>Velquin is running</source>
        <translation>Velquin está en marcha</translation>
    </message>
    <message id="notify.notStarted.body">
        <source>The desktop did not let Velquin type into other windows: it refused, or did not answer. Try again, and allow it if the desktop asks.</source>
        <translation>El escritorio no dejó que Velquin escribiera en otras ventanas: lo rechazó o no respondió. Inténtelo de nuevo y permítalo si el escritorio lo pregunta.</translation>
    </message>
    <message id="notify.notStarted.title">
        <source>Typing could not start</source>
        <translation>No se pudo empezar a escribir</translation>
    </message>
    <message id="notify.nothingToType.body">
        <source>The clipboard holds no text. Copy some text, then try again.</source>
        <translation>El portapapeles no contiene texto. Copie algún texto y vuelva a intentarlo.</translation>
    </message>
    <message id="notify.nothingToType.title">
        <source>Nothing to type</source>
        <translation>Nada que escribir</translation>
    </message>
    <message id="notify.screenUnreadable.cancelled">
        <source>The desktop cancelled the screenshot. Try again.</source>
        <translation>El escritorio canceló la captura de pantalla. Inténtelo de nuevo.</translation>
    </message>
    <message id="notify.screenUnreadable.failed">
        <source>The desktop could not take a screenshot. Try again.</source>
        <translation>El escritorio no pudo hacer una captura de pantalla. Inténtelo de nuevo.</translation>
    </message>
    <message id="notify.screenUnreadable.title">
        <source>Velquin could not read the screen</source>
        <translation>Velquin no pudo leer la pantalla</translation>
    </message>
    <message id="notify.screenUnreadable.unanswered">
        <source>The desktop did not answer the request for a screenshot in time. Try again.</source>
        <translation>El escritorio no respondió a tiempo a la petición de captura de pantalla. Inténtelo de nuevo.</translation>
    </message>
    <message id="notify.shortcutTaken.body">
        <source>Velquin cannot use this shortcut until that program lets it go; it takes it as soon as it is free. Meanwhile, use Velquin’s menu in the tray.</source>
        <translation>Velquin no puede usar este atajo mientras ese programa lo ocupe; lo tomará en cuanto quede libre. Mientras tanto, use el menú de Velquin en la bandeja del sistema.</translation>
    </message>
    <message id="notify.shortcutTaken.title">
        <source>%1 is used by another program</source>
        <translation>Otro programa usa %1</translation>
    </message>
    <message id="notify.targetLacks.body">
        <source>The layout of the receiving window, %2, has no key for: %1. Nothing was typed. Copy a text without them, or choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>La distribución de la ventana receptora, %2, no tiene tecla para: %1. No se ha escrito nada. Copie un texto sin ellos o elija la distribución de esa ventana en la pestaña Escritura de los ajustes, y vuelva a intentarlo.</translation>
    </message>
    <message id="notify.targetLacks.secretBody">
        <source>The layout of the receiving window, %2, has no key for some characters of this password (%1 of them). Nothing was typed. Choose that window’s layout in the Typing tab of the settings, then try again.</source>
        <translation>La distribución de la ventana receptora, %2, no tiene tecla para algunos caracteres de esta contraseña (%1 en total). No se ha escrito nada. Elija la distribución de esa ventana en la pestaña Escritura de los ajustes y vuelva a intentarlo.</translation>
    </message>
    <message id="notify.targetLacks.title">
        <source>Typing not started: characters missing from the receiving window’s layout</source>
        <translation>Escritura no iniciada: faltan caracteres en la distribución de la ventana receptora</translation>
    </message>
    <message id="notify.textTooLong.body">
        <source>The clipboard holds a text of more than %1 characters, more than Velquin types. Copy a shorter text, then try again.</source>
        <translation>El portapapeles contiene un texto de más de %1 caracteres, más de lo que Velquin escribe. Copie un texto más corto y vuelva a intentarlo.</translation>
    </message>
    <message id="notify.textTooLong.title">
        <source>Too long to type</source>
        <translation>Demasiado largo para escribirlo</translation>
    </message>
    <message id="notify.typingLost.body">
        <source>The desktop stopped taking Velquin’s keys during the run (permission withdrawn, or the session ended). The rest of the text was not typed.</source>
        <translation>El escritorio dejó de aceptar las teclas de Velquin durante la escritura (permiso retirado o sesión terminada). El resto del texto no se escribió.</translation>
    </message>
    <message id="notify.typingLost.title">
        <source>Typing stopped by the desktop</source>
        <translation>El escritorio detuvo la escritura</translation>
    </message>
    <message id="notify.unknownLayout.body">
        <source>This computer has no keyboard layout “%1”, chosen for the receiving window: Velquin types with this computer’s layout instead.</source>
        <translation>Este equipo no tiene la distribución de teclado «%1», elegida para la ventana receptora: Velquin escribe con la distribución de este equipo en su lugar.</translation>
    </message>
    <message id="notify.unknownLayout.title">
        <source>Keyboard layout not found</source>
        <translation>Distribución de teclado no encontrada</translation>
    </message>
    <message id="permissions.accessibility">
        <source>Keyboard input</source>
        <translation>Entrada de teclado</translation>
    </message>
    <message id="permissions.accessibility.detail">
        <source>Types text into other applications as key presses and listens for Escape. Needs an X11 session with the XTEST and XInput 2 extensions.</source>
        <translation>Escribe texto en otras aplicaciones como pulsaciones y detecta la tecla Esc. Requiere una sesión X11 con las extensiones XTEST y XInput 2.</translation>
    </message>
    <message id="permissions.allow">
        <source>How to Enable</source>
        <translation>Cómo activarlo</translation>
    </message>
    <message id="permissions.askAgain">
        <source>Ask Again</source>
        <translation>Volver a pedir</translation>
    </message>
    <message id="permissions.granted">
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message id="permissions.hint">
        <source>Every Xorg session offers both. On Wayland, Velquin types through the desktop instead, and reading the screen needs an X11 session for now. This page updates by itself.</source>
        <translation>Toda sesión Xorg ofrece ambas. En Wayland, Velquin escribe a través del escritorio, y por ahora leer la pantalla requiere una sesión X11. Esta página se actualiza sola.</translation>
    </message>
    <message id="permissions.hint.wayland">
        <source>On Wayland, Velquin cannot watch Escape everywhere: stop a run with “Stop Typing” in its menu (Escape works on KDE Plasma). Screen reading needs an X11 session for now. This page updates by itself.</source>
        <translation>En Wayland, Velquin no puede vigilar Esc en todas partes: detenga una escritura con «Detener la escritura» en su menú (Esc funciona en KDE Plasma). Por ahora, leer la pantalla requiere una sesión X11. Esta página se actualiza sola.</translation>
    </message>
    <message id="permissions.intro">
        <source>What Velquin needs</source>
        <translation>Lo que necesita Velquin</translation>
    </message>
    <message id="permissions.missing">
        <source>Unavailable</source>
        <translation>No disponible</translation>
    </message>
    <message id="permissions.privacy.text">
        <source>Velquin reads the screen only inside the area you select, and only when you ask. Recognition runs on this computer; nothing you type, copy or capture is sent anywhere or written to disk. Text from password managers is never kept in the history.</source>
        <translation>Velquin solo lee la pantalla dentro de la zona que usted selecciona y solo cuando lo pide. El reconocimiento se hace en este ordenador; nada de lo que escribe, copia o captura se envía a ningún sitio ni se guarda en el disco. El texto de los gestores de contraseñas nunca se guarda en el historial.</translation>
    </message>
    <message id="permissions.privacy.title">
        <source>Your privacy</source>
        <translation>Su privacidad</translation>
    </message>
    <message id="permissions.screen">
        <source>Screen reading</source>
        <translation>Lectura de la pantalla</translation>
    </message>
    <message id="permissions.screen.detail">
        <source>Reads the area of the screen you select to recognize its text. On GNOME and KDE Plasma, the desktop asks you once.</source>
        <translation>Lee la zona de la pantalla que seleccione para reconocer su texto. En GNOME y KDE Plasma, el escritorio se lo pregunta una vez.</translation>
    </message>
    <message id="permissions.shortcuts.application">
        <source>%1 and %2 work in every application.</source>
        <translation>%1 y %2 funcionan en todas las aplicaciones.</translation>
    </message>
    <message id="permissions.shortcuts.bindYourself">
        <source>This desktop lets you bind “velquin --type-clipboard” and “velquin --capture” to keys yourself: the General tab says how.</source>
        <translation>Este escritorio le permite asignar usted mismo «velquin --type-clipboard» y «velquin --capture» a teclas: la pestaña General explica cómo.</translation>
    </message>
    <message id="permissions.shortcuts.desktop">
        <source>The desktop keeps %1 and %2 for Velquin; change their keys in its shortcut settings.</source>
        <translation>El escritorio guarda %1 y %2 para Velquin; cambie sus teclas en sus ajustes de atajos.</translation>
    </message>
    <message id="permissions.shortcuts.missing">
        <source>Not every shortcut works yet: the General tab says which, and how to bind it.</source>
        <translation>Aún no funcionan todos los atajos: la pestaña General indica cuáles y cómo asignarlos.</translation>
    </message>
    <message id="permissions.shortcuts.open">
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message id="permissions.shortcuts.user">
        <source>Bound by you in the desktop’s keyboard settings to “velquin --type-clipboard” and “velquin --capture”.</source>
        <translation>Asignados por usted en los ajustes de teclado del escritorio a «velquin --type-clipboard» y «velquin --capture».</translation>
    </message>
    <message id="permissions.typing.askedEachSession">
        <source>Types text into other applications through the desktop, which asks you at the first typing of every session: allow it, and it types.</source>
        <translation>Escribe texto en otras aplicaciones a través del escritorio, que se lo pregunta la primera vez que escribe en cada sesión: permítalo y escribirá.</translation>
    </message>
    <message id="permissions.typing.granted">
        <source>Types text into other applications through the desktop, which keeps your consent. You can withdraw it in the desktop’s privacy settings.</source>
        <translation>Escribe texto en otras aplicaciones a través del escritorio, que guarda su consentimiento. Puede retirarlo en los ajustes de privacidad del escritorio.</translation>
    </message>
    <message id="permissions.typing.grantedForSession">
        <source>Types text into other applications through the desktop, with your consent for this session; the desktop asks again in the next one.</source>
        <translation>Escribe texto en otras aplicaciones a través del escritorio, con su consentimiento para esta sesión; el escritorio lo volverá a pedir en la siguiente.</translation>
    </message>
    <message id="permissions.typing.none">
        <source>This desktop offers applications no way to type into other windows. Velquin types on GNOME, KDE Plasma and wlroots desktops such as sway, and in X11 sessions.</source>
        <translation>Este escritorio no ofrece a las aplicaciones ninguna forma de escribir en otras ventanas. Velquin escribe en GNOME, KDE Plasma y escritorios wlroots como sway, y en sesiones X11.</translation>
    </message>
    <message id="permissions.typing.notAsked">
        <source>Types text into other applications through the desktop, which asks you once, the first time Velquin types: allow it, and let the desktop remember your choice.</source>
        <translation>Escribe texto en otras aplicaciones a través del escritorio, que se lo pregunta una vez, la primera vez que Velquin escribe: permítalo y deje que el escritorio recuerde su elección.</translation>
    </message>
    <message id="permissions.typing.refused">
        <source>You refused it in the desktop’s dialog. Velquin asks again at its next typing run, or now with the button.</source>
        <translation>Lo rechazó en el diálogo del escritorio. Velquin lo volverá a pedir al escribir la próxima vez, o ahora con el botón.</translation>
    </message>
    <message id="permissions.typing.virtualKeyboard">
        <source>Types text into other applications through the compositor’s virtual keyboard, with a keymap of its own: every character types, whatever your layout.</source>
        <translation>Escribe texto en otras aplicaciones mediante el teclado virtual del compositor, con una distribución propia: se escribe cualquier carácter, sea cual sea la suya.</translation>
    </message>
    <message id="settings.capture.correction">
        <source>Language correction</source>
        <translation>Corrección lingüística</translation>
    </message>
    <message id="settings.capture.correction.hint">
        <source>Corrects words with the languages’ dictionaries. Turn it off for code, serial numbers and passwords.</source>
        <translation>Corrige las palabras con los diccionarios de los idiomas. Desactívela para código, números de serie y contraseñas.</translation>
    </message>
    <message id="settings.capture.hint">
        <source>Only the languages installed for Tesseract are listed. Install more with your package manager (packages tesseract-ocr-…).</source>
        <translation>Solo aparecen los idiomas instalados para Tesseract. Instale más con su gestor de paquetes (paquetes tesseract-ocr-…).</translation>
    </message>
    <message id="settings.capture.languages">
        <source>Recognition languages</source>
        <translation>Idiomas de reconocimiento</translation>
    </message>
    <message id="settings.capture.languages.count">
        <source>Languages chosen:</source>
        <translation>Idiomas elegidos:</translation>
    </message>
    <message id="settings.capture.languages.countLine">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="settings.capture.recognition">
        <source>Recognition</source>
        <translation>Reconocimiento</translation>
    </message>
    <message id="settings.capture.search">
        <source>Search languages</source>
        <translation>Buscar idiomas</translation>
    </message>
    <message id="settings.capture.search.clear">
        <source>Clear search</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message id="settings.dock">
        <source>Show in the task bar</source>
        <translation>Mostrar en la barra de tareas</translation>
    </message>
    <message id="settings.dock.hint">
        <source>When off, Velquin lives in the system tray and its windows stay out of the task bar.</source>
        <translation>Si está desactivado, Velquin vive en la bandeja del sistema y sus ventanas no aparecen en la barra de tareas.</translation>
    </message>
    <message id="settings.language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="settings.language.hint">
        <source>The system language follows your desktop’s language settings.</source>
        <translation>El idioma del sistema sigue la configuración de idioma de su escritorio.</translation>
    </message>
    <message id="settings.language.relaunch">
        <source>Restart Now</source>
        <translation>Reiniciar ahora</translation>
    </message>
    <message id="settings.language.relaunchHint">
        <source>The new language applies once Velquin restarts.</source>
        <translation>El nuevo idioma se aplicará cuando Velquin se reinicie.</translation>
    </message>
    <message id="settings.language.system">
        <source>System language</source>
        <translation>Idioma del sistema</translation>
    </message>
    <message id="settings.launchAtLogin">
        <source>Start Velquin when I log in</source>
        <translation>Abrir Velquin al iniciar sesión</translation>
    </message>
    <message id="settings.notSaved.diskFull">
        <source>The disk that holds %1 is full. Your changes last until Velquin quits.</source>
        <translation>El disco que contiene %1 está lleno. Los cambios durarán hasta que Velquin se cierre.</translation>
    </message>
    <message id="settings.notSaved.fileReadOnly">
        <source>The file %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>El archivo %1 es de solo lectura. Los cambios durarán hasta que Velquin se cierre.</translation>
    </message>
    <message id="settings.notSaved.folderMissing">
        <source>The folder %1 cannot be made. Your changes last until Velquin quits.</source>
        <translation>No se puede crear la carpeta %1. Los cambios durarán hasta que Velquin se cierre.</translation>
    </message>
    <message id="settings.notSaved.folderReadOnly">
        <source>The folder %1 is read-only. Your changes last until Velquin quits.</source>
        <translation>La carpeta %1 es de solo lectura. Los cambios durarán hasta que Velquin se cierre.</translation>
    </message>
    <message id="settings.notSaved.notWritten">
        <source>The file %1 could not be written. Your changes last until Velquin quits.</source>
        <translation>No se pudo escribir el archivo %1. Los cambios durarán hasta que Velquin se cierre.</translation>
    </message>
    <message id="settings.notSaved.title">
        <source>Your settings cannot be saved</source>
        <translation>No se pueden guardar los ajustes</translation>
    </message>
    <message id="settings.shortcuts">
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message id="settings.shortcuts.bindYourself">
        <source>Not bound yet: bind it in the desktop’s keyboard settings.</source>
        <translation>Aún sin asignar: asígnelo en los ajustes de teclado del escritorio.</translation>
    </message>
    <message id="settings.shortcuts.boundByUser">
        <source>Bound in the desktop’s keyboard settings.</source>
        <translation>Asignado en los ajustes de teclado del escritorio.</translation>
    </message>
    <message id="settings.shortcuts.hint">
        <source>These shortcuts work in every application. Where the desktop keeps them for itself, bind “velquin --type-clipboard” and “velquin --capture” to keys of your own in its keyboard settings.</source>
        <translation>Estos atajos funcionan en todas las aplicaciones. Si el escritorio los reserva para sí, asigne «velquin --type-clipboard» y «velquin --capture» a teclas propias en su configuración de teclado.</translation>
    </message>
    <message id="settings.shortcuts.hint.desktop">
        <source>The desktop keeps these shortcuts for Velquin: change their keys in its shortcut settings, where they are listed under Velquin (System Settings › Shortcuts on KDE Plasma).</source>
        <translation>El escritorio guarda estos atajos para Velquin: cambie sus teclas en sus ajustes de atajos, donde aparecen bajo Velquin (Preferencias del sistema › Atajos en KDE Plasma).</translation>
    </message>
    <message id="settings.shortcuts.hint.gnome">
        <source>GNOME lets no application take keys, but it runs commands on keys of its custom shortcuts: “velquin --type-clipboard” and “velquin --capture” hand each command to Velquin.</source>
        <translation>GNOME no deja que ninguna aplicación tome teclas, pero ejecuta órdenes con las teclas de sus atajos personalizados: «velquin --type-clipboard» y «velquin --capture» pasan cada orden a Velquin.</translation>
    </message>
    <message id="settings.shortcuts.hint.user">
        <source>This desktop lets no application take keys. Bind “velquin --type-clipboard” and “velquin --capture” to keys in its keyboard settings; on sway, add “bindsym Ctrl+Alt+v exec velquin --type-clipboard” and “bindsym Ctrl+Alt+c exec velquin --capture” to its configuration.</source>
        <translation>Este escritorio no deja que ninguna aplicación reserve teclas. Asigne «velquin --type-clipboard» y «velquin --capture» a teclas en sus ajustes de teclado; en sway, añada «bindsym Ctrl+Alt+v exec velquin --type-clipboard» y «bindsym Ctrl+Alt+c exec velquin --capture» a su configuración.</translation>
    </message>
    <message id="settings.shortcuts.taken">
        <source>Used by another program: Velquin takes it as soon as it is free.</source>
        <translation>Lo usa otro programa: Velquin lo tomará en cuanto quede libre.</translation>
    </message>
    <message id="settings.shortcuts.unbound">
        <source>No keys yet: give it keys in the desktop’s shortcut settings.</source>
        <translation>Aún sin teclas: asígnale teclas en los ajustes de atajos del escritorio.</translation>
    </message>
    <message id="settings.shortcuts.writeBindings">
        <source>Add to GNOME</source>
        <translation>Añadir a GNOME</translation>
    </message>
    <message id="settings.shortcuts.writeBindings.hint">
        <source>Velquin can add these shortcuts to GNOME’s custom shortcuts (Settings › Keyboard), where you can change them.</source>
        <translation>Velquin puede añadir estos atajos a los atajos personalizados de GNOME (Configuración › Teclado), donde podrá cambiarlos.</translation>
    </message>
    <message id="settings.sidebar.subtitle">
        <source>Type · Capture · Recall</source>
        <translation>Escribir · Capturar · Recordar</translation>
    </message>
    <message id="settings.startup">
        <source>Start-up</source>
        <translation>Inicio</translation>
    </message>
    <message id="settings.subtitle.capture">
        <source>Text recognition languages</source>
        <translation>Idiomas de reconocimiento de texto</translation>
    </message>
    <message id="settings.subtitle.general">
        <source>Language, start-up and shortcuts</source>
        <translation>Idioma, inicio y atajos</translation>
    </message>
    <message id="settings.subtitle.permissions">
        <source>What this session allows</source>
        <translation>Lo que permite esta sesión</translation>
    </message>
    <message id="settings.subtitle.typing">
        <source>Speed, delay and layout of typing</source>
        <translation>Velocidad, retardo y distribución de escritura</translation>
    </message>
    <message id="settings.subtitle.updates">
        <source>New versions of Velquin</source>
        <translation>Nuevas versiones de Velquin</translation>
    </message>
    <message id="settings.tab.capture">
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message id="settings.tab.general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="settings.tab.permissions">
        <source>Permissions</source>
        <translation>Permisos</translation>
    </message>
    <message id="settings.tab.typing">
        <source>Typing</source>
        <translation>Escritura</translation>
    </message>
    <message id="settings.tab.updates">
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message id="settings.title">
        <source>Velquin Settings</source>
        <translation>Ajustes de Velquin</translation>
    </message>
    <message id="settings.typing.delay">
        <source>Delay before typing</source>
        <translation>Retardo antes de escribir</translation>
    </message>
    <message id="settings.typing.delay.hint">
        <source>Time to click into the target window after choosing Type Clipboard from the menu. The keyboard shortcut always starts after 0.3 seconds.</source>
        <translation>Tiempo para hacer clic en la ventana de destino después de elegir Escribir el portapapeles en el menú. El atajo de teclado siempre empieza tras 0,3 segundos.</translation>
    </message>
    <message id="settings.typing.escape">
        <source>Stop typing</source>
        <translation>Detener la escritura</translation>
    </message>
    <message id="settings.typing.escapeHint">
        <source>Press Escape at any time to stop a text being typed.</source>
        <translation>Pulse Esc en cualquier momento para detener un texto que se está escribiendo.</translation>
    </message>
    <message id="settings.typing.layout">
        <source>Layout of the Receiving Window</source>
        <translation>Distribución de la ventana receptora</translation>
    </message>
    <message id="settings.typing.layout.all">
        <source>All windows</source>
        <translation>Todas las ventanas</translation>
    </message>
    <message id="settings.typing.layout.choose">
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message id="settings.typing.layout.hint">
        <source>Virtual machines, remote desktops and KVM consoles pass the keys on, and the system at the far end reads them with its own keyboard layout. When it differs from this computer’s, choose it here: Velquin then types every character with the keys of that layout.</source>
        <translation>Las máquinas virtuales, los escritorios remotos y las consolas KVM transmiten las teclas, y el sistema del otro extremo las lee con su propia distribución de teclado. Si difiere de la de este equipo, elíjala aquí: Velquin escribirá cada carácter con las teclas de esa distribución.</translation>
    </message>
    <message id="settings.typing.layout.prompt">
        <source>Which layout do the windows read the keys with?</source>
        <translation>¿Con qué distribución leen las ventanas las teclas?</translation>
    </message>
    <message id="settings.typing.layout.search">
        <source>Search Layouts</source>
        <translation>Buscar distribuciones</translation>
    </message>
    <message id="settings.typing.layout.thisComputer">
        <source>Same as this computer</source>
        <translation>Como este equipo</translation>
    </message>
    <message id="settings.typing.rules">
        <source>Windows with a layout of their own</source>
        <translation>Ventanas con su propia distribución</translation>
    </message>
    <message id="settings.typing.rules.add">
        <source>Add the Focused Window</source>
        <translation>Añadir la ventana activa</translation>
    </message>
    <message id="settings.typing.rules.added">
        <source>Windows of %1 now receive %2.</source>
        <translation>Las ventanas de %1 reciben ahora %2.</translation>
    </message>
    <message id="settings.typing.rules.chooserPrompt">
        <source>Which layout do the windows of %1 read the keys with?</source>
        <translation>¿Con qué distribución leen las ventanas de %1 las teclas?</translation>
    </message>
    <message id="settings.typing.rules.chooserTitle">
        <source>Layout of %1 Windows</source>
        <translation>Distribución de las ventanas de %1</translation>
    </message>
    <message id="settings.typing.rules.countdown">
        <source>Click the window to add: %1 s</source>
        <translation>Haga clic en la ventana que añadir: %1 s</translation>
    </message>
    <message id="settings.typing.rules.layoutOf">
        <source>Layout of %1</source>
        <translation>Distribución de %1</translation>
    </message>
    <message id="settings.typing.rules.noWindow">
        <source>No window had the focus. Try again, and click the window during the countdown.</source>
        <translation>Ninguna ventana estaba activa. Inténtelo de nuevo y haga clic en la ventana durante la cuenta atrás.</translation>
    </message>
    <message id="settings.typing.rules.ownWindow">
        <source>That was Velquin’s own window. Try again, and click the other window during the countdown.</source>
        <translation>Era la ventana de Velquin. Inténtelo de nuevo y haga clic en la otra ventana durante la cuenta atrás.</translation>
    </message>
    <message id="settings.typing.rules.remove">
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message id="settings.typing.rules.removeOf">
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
    <message id="settings.typing.rules.x11only">
        <source>On Wayland, Velquin cannot tell which window has the focus: windows with a layout of their own need an X11 session. The layout for all windows applies.</source>
        <translation>En Wayland, Velquin no puede saber qué ventana está activa: las ventanas con su propia distribución requieren una sesión X11. Se aplica la distribución de todas las ventanas.</translation>
    </message>
    <message id="settings.typing.speed">
        <source>Typing speed</source>
        <translation>Velocidad de escritura</translation>
    </message>
    <message id="settings.typing.speed.hint">
        <source>Choose a slower speed for remote consoles and virtual machines that drop keys.</source>
        <translation>Elija una velocidad más lenta para consolas remotas y máquinas virtuales que pierden pulsaciones.</translation>
    </message>
    <message id="speed.fast">
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message id="speed.normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="speed.slow">
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message id="updates.auto">
        <source>Check automatically</source>
        <translation>Buscar automáticamente</translation>
    </message>
    <message id="updates.available.message">
        <source>You have version %1. Velquin never downloads or installs anything itself: get the new version from its release page or from your distribution.</source>
        <translation>Tiene la versión %1. Velquin nunca descarga ni instala nada por sí mismo: obtenga la nueva versión en su página o en su distribución.</translation>
    </message>
    <message id="updates.available.notify">
        <source>Open the release page to see what is new.</source>
        <translation>Abra la página de la versión para ver las novedades.</translation>
    </message>
    <message id="updates.available.open">
        <source>Open the release page</source>
        <translation>Abrir la página de la versión</translation>
    </message>
    <message id="updates.available.title">
        <source>Velquin %1 is available</source>
        <translation>Velquin %1 está disponible</translation>
    </message>
    <message id="updates.cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="updates.checking">
        <source>Checking for updates…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message id="updates.failed.insecure">
        <source>The release feed is not served over HTTPS.</source>
        <translation>El canal de versiones no se sirve por HTTPS.</translation>
    </message>
    <message id="updates.failed.malformed">
        <source>The release feed could not be read.</source>
        <translation>No se pudo leer el canal de versiones.</translation>
    </message>
    <message id="updates.failed.redirected">
        <source>The release feed was redirected away from HTTPS.</source>
        <translation>El canal de versiones se redirigió fuera de HTTPS.</translation>
    </message>
    <message id="updates.failed.timeout">
        <source>The server of the release feed did not answer in time.</source>
        <translation>El servidor del canal de versiones no respondió a tiempo.</translation>
    </message>
    <message id="updates.failed.title">
        <source>Velquin could not check for updates</source>
        <translation>Velquin no pudo buscar actualizaciones</translation>
    </message>
    <message id="updates.failed.tooLarge">
        <source>The release feed is larger than a mebibyte.</source>
        <translation>El canal de versiones supera un mebibyte.</translation>
    </message>
    <message id="updates.fromPackages">
        <source>This build of Velquin is updated with your system’s packages: your package manager installs new versions.</source>
        <translation>Esta compilación de Velquin se actualiza con los paquetes de su sistema: su gestor de paquetes instala las nuevas versiones.</translation>
    </message>
    <message id="updates.installed">
        <source>Installed version</source>
        <translation>Versión instalada</translation>
    </message>
    <message id="updates.last">
        <source>Last checked: %1</source>
        <translation>Última comprobación: %1</translation>
    </message>
    <message id="updates.never">
        <source>Never checked</source>
        <translation>Nunca comprobado</translation>
    </message>
    <message id="updates.notes.title">
        <source>Release notes</source>
        <translation>Notas de la versión</translation>
    </message>
    <message id="updates.now">
        <source>Check Now</source>
        <translation>Buscar ahora</translation>
    </message>
    <message id="updates.page">
        <source>Everything new, on</source>
        <translation>Todas las novedades en</translation>
    </message>
    <message id="updates.text">
        <source>Velquin can look for new versions. It only reads the release list; it never downloads or installs anything itself. Install updates with your package manager.</source>
        <translation>Velquin puede buscar nuevas versiones. Solo lee la lista de versiones; nunca descarga ni instala nada por sí mismo. Instale las actualizaciones con su gestor de paquetes.</translation>
    </message>
    <message id="updates.title">
        <source>Software updates</source>
        <translation>Actualizaciones de software</translation>
    </message>
    <message id="updates.upToDate.message">
        <source>Version %1 is the newest.</source>
        <translation>La versión %1 es la más reciente.</translation>
    </message>
    <message id="updates.upToDate.title">
        <source>Velquin is up to date</source>
        <translation>Velquin está actualizado</translation>
    </message>
</context>
</TS>
