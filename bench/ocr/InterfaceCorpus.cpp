// Writes a corpus of interface images with their ground truth: real Qt widgets (menus with
// shortcuts and ellipses, dialogs with check boxes, radio buttons and switches, rows of primary
// and secondary buttons, tool tips, tab bars, forms, status bars, notifications) in several
// themes, fonts and scales, in the four interface languages.
//
//   velquin-ui-corpus OUT_DIR
//
// writes OUT_DIR/tune/ and OUT_DIR/measure/, each with NAME.png, NAME.txt (one line per visual
// row, the pieces of a row joined by one space, rows top to bottom) and manifest.tsv (image,
// split, langs, category, font, scale, theme). The two parts use different texts: tune on one,
// only measure on the other.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTextStream>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Builds small Qt widget scenes from fixed strings, paints each into an image off screen, and
// saves it beside the text it should show. `main` walks through split, language, kind and variant,
// while one running counter picks theme, font and scale. Palette and font are set on the
// application before a scene function builds its widgets. Each scene function fills the widgets
// and the `Rows` from the same strings, which keeps picture and truth in step. `render` then lays
// the widget out and paints it, and the rows are written once the image is saved.
struct Theme {
    const char* name;
    QPalette palette;
};

// The style is made only to ask for its palette and is freed on return; the palette is a value and
// outlives it.
QPalette lightPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Gives fixed colours to the roles listed. Roles not named, such as Mid, which the switch and the
// outlined button use, stay as a default-made QPalette has them.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, QColor(235, 235, 235));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    // These must follow the calls above: `setColor` without a group writes the role for all groups
    // and would overwrite the disabled colour.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    return p;
}

// Black surfaces with white text. No colour is set by group, so disabled text is as white as
// enabled text.
QPalette contrastPalette() {
    QPalette p;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button,
                            QPalette::ToolTipBase, QPalette::AlternateBase})
        p.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(255, 255, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // The outlined button takes its border from Mid, which has to stand out against the black
    // window.
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Mid, Qt::white);
    p.setColor(QPalette::Dark, Qt::white);
    return p;
}

/// The texts of one scene in one language: rows as they read, each row's pieces.
using Rows = QList<QStringList>;

/// Texts per language; two sets per kind (the first for tuning, the second for measuring).
struct Texts {
    QString language; // Tesseract's name
    QString shortcutCtrl;
    QString shortcutShift;
    // menu entries: label, shortcut ("" for none)
    QList<QList<QPair<QString, QString>>> menus;
    // dialogs: title line, check boxes, radios, switch label, buttons (first is the default)
    struct Dialog {
        QString message;
        QStringList checks;
        QStringList radios;
        QString toggle;
        // `dialogScene` reads entries 0 and 1 without a check, so a dialog needs at least two
        // buttons; further ones would not be drawn.
        QStringList buttons;
    };
    QList<Dialog> dialogs;
    // `buttonsScene` draws exactly three labels but puts the whole list into the truth, so each
    // row must hold three.
    QList<QStringList> buttonRows; // first is the primary
    QList<QPair<QString, QString>> tooltips;
    QList<QStringList> tabs;
    QList<QList<QPair<QString, QString>>> forms;
    QList<QString> statuses;
    QList<QPair<QString, QString>> notifications;
};

// Each list needs two entries, because the scene functions index it with the set number (0 or 1)
// unchecked. Labels must hold no `&`: menus, buttons and tabs would take it for a mnemonic and not
// draw it, while the truth would still have it.
QList<Texts> allTexts() {
    QList<Texts> all;
    {
        Texts t;
        t.language = "eng";
        t.menus = {{{"New Window", "Ctrl+N"},
                    {"Open File…", "Ctrl+O"},
                    {"Open Recent", ""},
                    {"Save", "Ctrl+S"},
                    {"Save As…", "Shift+Ctrl+S"},
                    {"Close Tab", "Ctrl+W"},
                    {"Quit", "Ctrl+Q"}},
                   {{"Undo", "Ctrl+Z"},
                    {"Redo", "Shift+Ctrl+Z"},
                    {"Cut", "Ctrl+X"},
                    {"Copy", "Ctrl+C"},
                    {"Paste", "Ctrl+V"},
                    {"Delete", "Del"},
                    {"Find and Replace…", "Ctrl+H"},
                    {"Select All", "Ctrl+A"}}};
        t.dialogs = {{"Apply these changes to all selected files?",
                      {"Keep a backup copy", "Show hidden files"},
                      {"Only this folder", "All subfolders"},
                      "Sync in the background",
                      {"Apply", "Cancel"}},
                     {"Remove 3 items from the library permanently?",
                      {"Also delete the files", "Don't ask me again"},
                      {"Move to Trash", "Delete at once"},
                      "Empty Trash after 30 days",
                      {"Remove", "Keep"}}};
        t.buttonRows = {{"Install", "Not Now", "Learn More…"}, {"Connect", "Cancel", "Help"}};
        t.tooltips = {{"Bold (Ctrl+B)", "Make the selected text bold"},
                      {"Zoom In (Ctrl++)", "Show the page larger"}};
        t.tabs = {{"General", "Appearance", "Shortcuts", "Advanced"},
                  {"Inbox (12)", "Drafts", "Sent", "Archive"}};
        t.forms = {{{"First name:", "Alice"},
                    {"Email address:", "alice@example.com"},
                    {"Phone:", "+1 555 0199"}},
                   {{"Server:", "mail.example.org"}, {"Port:", "993"}, {"User name:", "j.doe"}}};
        t.statuses = {"Ready — 42 items · 3 selected", "Line 128, Column 17 · UTF-8 · LF"};
        t.notifications = {{"Download complete", "report-2026.pdf was saved to Downloads."},
                           {"Battery low", "12% remaining. Plug in your computer soon."}};
        all << t;
    }
    {
        Texts t;
        t.language = "fra";
        t.menus = {{{"Nouvelle fenêtre", "Ctrl+N"},
                    {"Ouvrir un fichier…", "Ctrl+O"},
                    {"Récemment ouverts", ""},
                    {"Enregistrer", "Ctrl+S"},
                    {"Enregistrer sous…", "Maj+Ctrl+S"},
                    {"Fermer l’onglet", "Ctrl+W"},
                    {"Quitter", "Ctrl+Q"}},
                   {{"Annuler", "Ctrl+Z"},
                    {"Rétablir", "Maj+Ctrl+Z"},
                    {"Couper", "Ctrl+X"},
                    {"Copier", "Ctrl+C"},
                    {"Coller", "Ctrl+V"},
                    {"Supprimer", "Suppr"},
                    {"Rechercher et remplacer…", "Ctrl+H"},
                    {"Tout sélectionner", "Ctrl+A"}}};
        t.dialogs = {{"Appliquer ces modifications aux fichiers choisis ?",
                      {"Garder une copie de secours", "Afficher les fichiers cachés"},
                      {"Ce dossier seulement", "Tous les sous-dossiers"},
                      "Synchroniser en arrière-plan",
                      {"Appliquer", "Annuler"}},
                     {"Retirer définitivement 3 éléments de la bibliothèque ?",
                      {"Supprimer aussi les fichiers", "Ne plus me demander"},
                      {"Mettre à la corbeille", "Supprimer tout de suite"},
                      "Vider la corbeille après 30 jours",
                      {"Retirer", "Garder"}}};
        t.buttonRows = {{"Installer", "Plus tard", "En savoir plus…"},
                        {"Se connecter", "Annuler", "Aide"}};
        t.tooltips = {{"Gras (Ctrl+G)", "Mettre le texte choisi en gras"},
                      {"Agrandir (Ctrl++)", "Afficher la page en plus grand"}};
        t.tabs = {{"Général", "Apparence", "Raccourcis", "Avancé"},
                  {"Réception (12)", "Brouillons", "Envoyés", "Archives"}};
        // The space before the colon is part of the label, so it is drawn and also reaches the
        // truth line, as in "Prénom : Élodie".
        t.forms = {
            {{"Prénom :", "Élodie"},
             {"Adresse e-mail :", "elodie@exemple.fr"},
             {"Téléphone :", "01 23 45 67 89"}},
            {{"Serveur :", "imap.exemple.fr"}, {"Port :", "993"}, {"Identifiant :", "j.dupont"}}};
        t.statuses = {"Prêt — 42 éléments · 3 choisis", "Ligne 128, colonne 17 · UTF-8 · LF"};
        t.notifications = {{"Téléchargement terminé", "rapport-2026.pdf est dans Téléchargements."},
                           {"Batterie faible", "12 % restants. Branchez l’ordinateur bientôt."}};
        all << t;
    }
    {
        Texts t;
        t.language = "deu";
        // Shortcuts are plain strings here and nothing translates them, so each language spells
        // out its own key names. The space before the ellipsis counts as well: the truth line is
        // "Datei öffnen … Strg+O".
        t.menus = {{{"Neues Fenster", "Strg+N"},
                    {"Datei öffnen …", "Strg+O"},
                    {"Zuletzt geöffnet", ""},
                    {"Speichern", "Strg+S"},
                    {"Speichern unter …", "Umschalt+Strg+S"},
                    {"Tab schließen", "Strg+W"},
                    {"Beenden", "Strg+Q"}},
                   {{"Rückgängig", "Strg+Z"},
                    {"Wiederholen", "Umschalt+Strg+Z"},
                    {"Ausschneiden", "Strg+X"},
                    {"Kopieren", "Strg+C"},
                    {"Einfügen", "Strg+V"},
                    {"Löschen", "Entf"},
                    {"Suchen und Ersetzen …", "Strg+H"},
                    {"Alles auswählen", "Strg+A"}}};
        t.dialogs = {{"Diese Änderungen auf alle gewählten Dateien anwenden?",
                      {"Sicherungskopie behalten", "Versteckte Dateien zeigen"},
                      {"Nur dieser Ordner", "Alle Unterordner"},
                      "Im Hintergrund abgleichen",
                      {"Anwenden", "Abbrechen"}},
                     {"3 Elemente endgültig aus der Bibliothek entfernen?",
                      {"Auch die Dateien löschen", "Nicht mehr fragen"},
                      {"In den Papierkorb", "Sofort löschen"},
                      "Papierkorb nach 30 Tagen leeren",
                      {"Entfernen", "Behalten"}}};
        t.buttonRows = {{"Installieren", "Später", "Mehr erfahren …"},
                        {"Verbinden", "Abbrechen", "Hilfe"}};
        t.tooltips = {{"Fett (Strg+B)", "Den gewählten Text fett setzen"},
                      {"Vergrößern (Strg++)", "Die Seite größer zeigen"}};
        t.tabs = {{"Allgemein", "Darstellung", "Tastenkürzel", "Erweitert"},
                  {"Posteingang (12)", "Entwürfe", "Gesendet", "Archiv"}};
        t.forms = {
            {{"Vorname:", "Jürgen"},
             {"E-Mail-Adresse:", "juergen@beispiel.de"},
             {"Telefon:", "030 1234567"}},
            {{"Server:", "imap.beispiel.de"}, {"Port:", "993"}, {"Benutzername:", "j.mueller"}}};
        t.statuses = {"Bereit — 42 Elemente · 3 gewählt", "Zeile 128, Spalte 17 · UTF-8 · LF"};
        t.notifications = {{"Download abgeschlossen", "bericht-2026.pdf liegt in Downloads."},
                           {"Akku schwach", "Noch 12 %. Bitte bald das Netzteil anschließen."}};
        all << t;
    }
    {
        Texts t;
        t.language = "spa";
        t.menus = {{{"Ventana nueva", "Ctrl+N"},
                    {"Abrir archivo…", "Ctrl+O"},
                    {"Abiertos recientemente", ""},
                    {"Guardar", "Ctrl+S"},
                    {"Guardar como…", "Mayús+Ctrl+S"},
                    {"Cerrar pestaña", "Ctrl+W"},
                    {"Salir", "Ctrl+Q"}},
                   {{"Deshacer", "Ctrl+Z"},
                    {"Rehacer", "Mayús+Ctrl+Z"},
                    {"Cortar", "Ctrl+X"},
                    {"Copiar", "Ctrl+C"},
                    {"Pegar", "Ctrl+V"},
                    {"Eliminar", "Supr"},
                    {"Buscar y reemplazar…", "Ctrl+H"},
                    {"Seleccionar todo", "Ctrl+A"}}};
        t.dialogs = {{"¿Aplicar estos cambios a los archivos elegidos?",
                      {"Guardar una copia de seguridad", "Mostrar archivos ocultos"},
                      {"Solo esta carpeta", "Todas las subcarpetas"},
                      "Sincronizar en segundo plano",
                      {"Aplicar", "Cancelar"}},
                     {"¿Quitar 3 elementos de la biblioteca para siempre?",
                      {"Borrar también los archivos", "No volver a preguntar"},
                      {"Mover a la papelera", "Borrar ahora"},
                      "Vaciar la papelera tras 30 días",
                      {"Quitar", "Conservar"}}};
        t.buttonRows = {{"Instalar", "Ahora no", "Más información…"},
                        {"Conectar", "Cancelar", "Ayuda"}};
        t.tooltips = {{"Negrita (Ctrl+B)", "Poner en negrita el texto elegido"},
                      {"Ampliar (Ctrl++)", "Mostrar la página más grande"}};
        t.tabs = {{"General", "Apariencia", "Atajos", "Avanzado"},
                  {"Recibidos (12)", "Borradores", "Enviados", "Archivo"}};
        t.forms = {
            {{"Nombre:", "Begoña"},
             {"Correo electrónico:", "begona@ejemplo.es"},
             {"Teléfono:", "912 345 678"}},
            {{"Servidor:", "imap.ejemplo.es"}, {"Puerto:", "993"}, {"Usuario:", "j.garcia"}}};
        t.statuses = {"Listo — 42 elementos · 3 elegidos", "Línea 128, columna 17 · UTF-8 · LF"};
        t.notifications = {{"Descarga completada", "informe-2026.pdf está en Descargas."},
                           {"Batería baja", "Queda un 12 %. Conecta el cargador pronto."}};
        all << t;
    }
    return all;
}

/// A switch as desktops draw them: a pill with a knob, no text.
class Switch : public QWidget {
public:
    // The size is fixed because the painting below uses pixel numbers that fit 36 by 20.
    explicit Switch(bool on) : on_(on) { setFixedSize(36, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Colours are looked up at paint time, so the palette that `main` sets on the finished
        // scene still takes effect.
        const QColor track =
            on_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        // One pixel off each side leaves a height of 18, so a radius of 9 makes the ends full half
        // circles.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
        p.setBrush(Qt::white);
        // The knob is 16 wide and keeps 2 pixels from the edge. When on, x is 36 - 18 = 18 and it
        // ends at 34; when off, it covers 2 to 18.
        const double x = on_ ? width() - 18 : 2;
        p.drawEllipse(QRectF(x, 2, 16, 16));
    }

private:
    bool on_;
};

/// A scene: the widget to draw and the text it shows, row by row.
struct Scene {
    // The top of the widget tree. It has no parent, so this pointer alone owns it, and the
    // children go with it.
    std::unique_ptr<QWidget> widget;
    // Rows run from top to bottom and pieces from left to right, in the order drawn rather than
    // the order in `Texts`.
    Rows rows;
};

// The button comes back without a parent, and the layout it is added to hands it to the scene's
// widget. `primary` wins over `style`; a secondary button with a style other than 1 or 2 keeps the
// application style's look.
QPushButton* button(const QString& text, bool primary, int style) {
    auto* b = new QPushButton(text);
    if (primary) {
        b->setDefault(true);
        // The colours are literal, so the primary button looks the same in each theme, while the
        // other two styles follow the palette.
        b->setStyleSheet(QStringLiteral("QPushButton { background: #3584e4; color: white; "
                                        "border: none; border-radius: 5px; padding: 6px 14px; }"));
    } else if (style == 1) { // outlined
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: palette(button-text); "
                           "border: 1px solid palette(mid); border-radius: 5px; "
                           "padding: 6px 14px; }"));
    } else if (style == 2) { // flat
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; "
                                        "color: palette(highlight); border: none; "
                                        "padding: 6px 14px; }"));
    }
    return b;
}

// Builds one menu entry per label and adds each to the rows as it goes. An empty shortcut makes
// the entry a submenu instead of an action.
Scene menuScene(const Texts& t, int set) {
    auto* menu = new QMenu;
    Rows rows;
    int i = 0;
    for (const auto& [label, keys] : t.menus[set]) {
        if (keys.isEmpty()) {
            // The submenu is never opened, so its placeholder entry does not show and has no place
            // in the rows.
            QMenu* sub = menu->addMenu(label);
            sub->addAction(QStringLiteral("x"));
        } else {
            // QMenu draws what follows the tab in the shortcut column. It is only text: no real
            // shortcut is registered. The third entry also gets a check mark, but only if it has a
            // shortcut: "Cut" in the second set does, while "Open Recent" in the first is a
            // submenu.
            QAction* a = menu->addAction(label + QLatin1Char('\t') + keys);
            if (i == 2)
                a->setCheckable(true), a->setChecked(true);
        }
        rows << (keys.isEmpty() ? QStringList{label} : QStringList{label, keys});
        if (i == 2)
            menu->addSeparator();
        ++i;
    }
    return {std::unique_ptr<QWidget>(menu), rows};
}

// Adds each text to the layout and to the rows together, from top to bottom, so the order of the
// steps is also the order of the truth lines.
Scene dialogScene(const Texts& t, int set) {
    const Texts::Dialog& d = t.dialogs[set];
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    Rows rows;
    layout->addWidget(new QLabel(d.message));
    rows << QStringList{d.message};
    for (int i = 0; i < d.checks.size(); ++i) {
        auto* c = new QCheckBox(d.checks[i]);
        // Only the first box is ticked, so each dialog shows both states.
        c->setChecked(i == 0);
        layout->addWidget(c);
        rows << QStringList{d.checks[i]};
    }
    for (int i = 0; i < d.radios.size(); ++i) {
        auto* r = new QRadioButton(d.radios[i]);
        r->setChecked(i == 0);
        layout->addWidget(r);
        rows << QStringList{d.radios[i]};
    }
    auto* toggleRow = new QHBoxLayout;
    // The switch is on in the first set and off in the second. It draws no text, so only its label
    // goes into the rows, and the stretch keeps that label beside it.
    toggleRow->addWidget(new Switch(set == 0));
    toggleRow->addWidget(new QLabel(d.toggle));
    toggleRow->addStretch();
    layout->addLayout(toggleRow);
    rows << QStringList{d.toggle};
    // The stretch pushes the buttons to the right. `set + 1` gives the secondary button the
    // outlined style in the first set and the flat one in the second.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Secondary first, as GNOME and KDE order them; the primary is the last.
    buttons->addWidget(button(d.buttons[1], false, set + 1));
    buttons->addWidget(button(d.buttons[0], true, 0));
    layout->addLayout(buttons);
    // Written in drawing order, the reverse of the list: {"Apply", "Cancel"} becomes the line
    // "Cancel Apply".
    rows << QStringList{d.buttons[1], d.buttons[0]};
    return {std::unique_ptr<QWidget>(w), rows};
}

Scene buttonsScene(const Texts& t, int set) {
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    const QStringList& labels = t.buttonRows[set];
    layout->addWidget(button(labels[0], true, 0));
    layout->addWidget(button(labels[1], false, 1));
    layout->addWidget(button(labels[2], false, 2));
    return {std::unique_ptr<QWidget>(w), Rows{labels}};
}

/// A frame holding a bold title over a line of text, both in `textRole`: tool tips and
/// notifications.
Scene titledFrame(QFrame* frame, const QPair<QString, QString>& texts, QPalette::ColorRole textRole,
                  std::optional<QMargins> margins = {}) {
    auto* layout = new QVBoxLayout(frame);
    // Without margins given, the layout keeps the style's own, as notifications do; tool tips pass
    // tighter ones.
    if (margins)
        layout->setContentsMargins(*margins);
    const auto& [title, body] = texts;
    auto* head = new QLabel(title);
    // A copy of the label's font with only the weight changed, so family and size stay those of
    // the application font.
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    auto* text = new QLabel(body);
    for (QLabel* label : {head, text}) {
        label->setForegroundRole(textRole);
        layout->addWidget(label);
    }
    return {std::unique_ptr<QWidget>(frame), Rows{{title}, {body}}};
}

Scene tooltipScene(const Texts& t, int set) {
    auto* w = new QFrame;
    w->setFrameShape(QFrame::Box);
    // The tip covers the whole image, so this role decides the background: (60, 60, 64) in
    // `darkPalette`, where a plain window has (45, 45, 48).
    w->setBackgroundRole(QPalette::ToolTipBase);
    w->setForegroundRole(QPalette::ToolTipText);
    w->setAutoFillBackground(true);
    return titledFrame(w, t.tooltips[set], QPalette::ToolTipText, QMargins(6, 4, 6, 4));
}

Scene tabsScene(const Texts& t, int set) {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* bar = new QTabBar;
    for (const QString& tab : t.tabs[set])
        bar->addTab(tab);
    // Selects the second tab, so the picture holds both selected and unselected tabs: "Appearance"
    // in the first English set, "Drafts" in the second.
    bar->setCurrentIndex(1);
    layout->addWidget(bar);
    // All tabs form one row, so the truth holds only while the bar is wide enough to show each
    // name in full.
    return {std::unique_ptr<QWidget>(w), Rows{t.tabs[set]}};
}

Scene formScene(const Texts& t, int set) {
    auto* w = new QWidget;
    auto* layout = new QFormLayout(w);
    Rows rows;
    for (const auto& [label, value] : t.forms[set]) {
        auto* edit = new QLineEdit(value);
        // A line edit does not grow with its text and would show only part of a long value, while
        // the truth has all of it. The width must therefore fit the longest value.
        edit->setMinimumWidth(200);
        layout->addRow(label, edit);
        rows << QStringList{label, value};
    }
    return {std::unique_ptr<QWidget>(w), rows};
}

Scene statusScene(const Texts& t, int set) {
    auto* bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    bar->showMessage(t.statuses[set]);
    // The bar paints its message directly, and its size hint does not take the message into
    // account. Without a minimum width the text could be cut off, so a longer status may need a
    // larger number.
    bar->setMinimumWidth(420);
    return {std::unique_ptr<QWidget>(bar), Rows{{t.statuses[set]}}};
}

Scene notificationScene(const Texts& t, int set) {
    auto* w = new QFrame;
    w->setFrameShape(QFrame::StyledPanel);
    w->setAutoFillBackground(true);
    return titledFrame(w, t.notifications[set], QPalette::WindowText);
}

struct Kind {
    const char* name;
    Scene (*make)(const Texts&, int);
};
// The names go into file names and the manifest's category column. Adding, removing or moving an
// entry shifts the counter in `main`, and with it the theme, font and scale of the scenes that
// follow.
constexpr Kind kinds[] = {{"menu", menuScene},        {"dialog", dialogScene},
                          {"buttons", buttonsScene},  {"tooltip", tooltipScene},
                          {"tabs", tabsScene},        {"form", formScene},
                          {"statusbar", statusScene}, {"notification", notificationScene}};

// Paints the widget at `scale` and returns plain pixels. Style and font are settled first, then
// the size, and the image is made only after the events are processed, when the size is final.
QImage render(QWidget* widget, double scale) {
    widget->ensurePolished();
    widget->adjustSize();
    if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->resize(menu->sizeHint());
    // Shown off screen so that layouts and styles settle as on a desktop.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    // The attribute above must be set before this call, or a real window would appear. Processing
    // events lets the pending layout work finish before the size is read.
    widget->show();
    QApplication::processEvents();
    const QSize size = widget->size();
    // Pixels are the logical size times the scale, rounded: a width of 420 at 1.25 gives 525. With
    // the ratio set, the widget still paints in logical units, so text is drawn at the higher
    // resolution instead of being enlarged afterwards.
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(widget->palette().color(QPalette::Window));
    widget->render(&image);
    widget->hide();
    // The ratio serves only while painting; the caller gets an image whose logical and pixel sizes
    // agree.
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velquin-ui-corpus OUT_DIR\n");
        return 2;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Built before the loop first calls `setPalette`: a default-made QPalette starts from the
    // application's, so a theme made later could pick up roles from the one applied before it.
    const QList<Theme> themes = {
        {"light", lightPalette()}, {"dark", darkPalette()}, {"contrast", contrastPalette()}};
    QStringList fonts;
    for (const char* family : {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell"}) {
        // Qt silently substitutes another family for a missing one, and the manifest would then
        // name a font that was not drawn. The corpus therefore depends on which of these the
        // machine has.
        if (QFontDatabase::families().contains(QString::fromLatin1(family)))
            fonts << QString::fromLatin1(family);
    }
    const QList<double> scales = {1.0, 1.25, 1.5, 2.0};
    const QDir out(QString::fromLocal8Bit(argv[1]));

    // Every kind, language and text set, each drawn in six of the theme, font and scale
    // combinations, taken in turn so that all of them appear.
    int combination = 0;
    for (const char* split : {"tune", "measure"}) {
        const int set = QByteArray(split) == "tune" ? 0 : 1;
        QDir().mkpath(out.filePath(QString::fromLatin1(split)));
        const QDir dir(out.filePath(QString::fromLatin1(split)));
        QFile manifest(dir.filePath(QStringLiteral("manifest.tsv")));
        if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return 1;
        // Declared after the file and so destroyed before it, which writes out the buffered lines
        // while the file is still open.
        QTextStream list(&manifest);
        list << "image\tsplit\tlangs\tcategory\tfont\tscale\ttheme\n";
        for (const Texts& texts : allTexts()) {
            for (const Kind& kind : kinds) {
                // The counter is not reset between splits. Four languages, eight kinds and six
                // variants make 192 images a split, so the second split starts at 192.
                for (int variant = 0; variant < 6; ++variant, ++combination) {
                    // The three divisors make the choices change at different paces. With all four
                    // fonts present, combination 20 gives theme 20 % 3 = 2 (contrast), font 6 % 4
                    // = 2 (the third) and scale 2 % 4 = 2 (1.5).
                    const Theme& theme = themes[combination % themes.size()];
                    const QString font = fonts[(combination / 3) % fonts.size()];
                    const double scale = scales[(combination / 7) % scales.size()];
                    // Palette and font go to the application before the scene is built, so widgets
                    // start with them and `titledFrame` copies the right font. The palette is set
                    // again on the finished widget, which passes it on to its children.
                    QApplication::setPalette(theme.palette);
                    QFont base(font, 10);
                    QApplication::setFont(base);
                    Scene scene = kind.make(texts, set);
                    scene.widget->setPalette(theme.palette);
                    const QImage image = render(scene.widget.get(), scale);
                    // Gives names such as "menu_eng_0_tune". Kind, language and variant together
                    // are unique within a split, so no image overwrites another from the same run.
                    const QString name = QStringLiteral("%1_%2_%3_%4")
                                             .arg(QString::fromLatin1(kind.name), texts.language)
                                             .arg(variant)
                                             .arg(QString::fromLatin1(split));
                    if (!image.save(dir.filePath(name + QStringLiteral(".png"))))
                        return 1;
                    QFile truth(dir.filePath(name + QStringLiteral(".txt")));
                    if (!truth.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        return 1;
                    // Each row becomes one UTF-8 line, for example "New Window Ctrl+N"; a row with
                    // a single piece is written as it is.
                    for (const QStringList& row : scene.rows)
                        truth.write((row.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8());
                    // The columns must keep the order of the header line written above. Scales
                    // print in short form, so 1.0 appears as 1.
                    list << name << ".png\t" << split << '\t' << texts.language << '\t' << kind.name
                         << '\t' << font << '\t' << scale << '\t' << theme.name << '\n';
                }
            }
        }
    }
    return 0;
}
