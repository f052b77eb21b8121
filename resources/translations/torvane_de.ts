<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Torvane PTZ Identity Camera 3.007</source>
        <translation>Über Torvane PTZ Identity Camera 3.007</translation>
    </message>
    <message>
        <source>Torvane PTZ Idenitity 3.006</source>
        <translation>Torvane PTZ Identity 3.006</translation>
    </message>
    <message>
        <source>Control station for the motorised identity camera</source>
        <translation>Steuerplatz für die motorisierte Ausweiskamera</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>Photograph under review</source>
        <translation>Foto zur Prüfung</translation>
    </message>
    <message>
        <source>Live picture</source>
        <translation>Livebild</translation>
    </message>
    <message>
        <source>face centre</source>
        <translation>Gesichtsmitte</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 in place</source>
        <translation>%1 richtig</translation>
    </message>
    <message>
        <source>%1 not in place</source>
        <translation>%1 nicht richtig</translation>
    </message>
    <message>
        <source>Framing guide: %1</source>
        <translation>Ausrichthilfe: %1</translation>
    </message>
    <message>
        <source>Photograph delivered to the clipboard</source>
        <translation>Foto in die Zwischenablage übergeben</translation>
    </message>
    <message>
        <source>Photograph saved as %1</source>
        <translation>Foto gespeichert als %1</translation>
    </message>
    <message>
        <source>Photograph discarded</source>
        <translation>Foto verworfen</translation>
    </message>
    <message>
        <source>Photograph not saved</source>
        <translation>Foto nicht gespeichert</translation>
    </message>
    <message>
        <source>No photograph: the camera gave no picture</source>
        <translation>Kein Foto: Die Kamera lieferte kein Bild</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <source>No picture from the camera</source>
        <translation>Kein Bild von der Kamera</translation>
    </message>
    <message>
        <source>The camera&apos;s picture is back</source>
        <translation>Das Kamerabild ist wieder da</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Step up</source>
        <translation>Höher</translation>
    </message>
    <message>
        <source>Step down</source>
        <translation>Niedriger</translation>
    </message>
    <message>
        <source>Tilt up</source>
        <translation>Nach oben neigen</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>Nach links schwenken</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>Nach rechts schwenken</translation>
    </message>
    <message>
        <source>Tilt down</source>
        <translation>Nach unten neigen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Heller</translation>
    </message>
    <message>
        <source>Subject distance</source>
        <translation>Abstand zur Person</translation>
    </message>
    <message>
        <source>Red correction</source>
        <translation>Rotkorrektur</translation>
    </message>
    <message>
        <source>Blue correction</source>
        <translation>Blaukorrektur</translation>
    </message>
    <message>
        <source>Red correction value</source>
        <translation>Wert der Rotkorrektur</translation>
    </message>
    <message>
        <source>Blue correction value</source>
        <translation>Wert der Blaukorrektur</translation>
    </message>
    <message>
        <source>How to set the offset</source>
        <translation>So wird der Versatz gesetzt</translation>
    </message>
</context>
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Before Capture</source>
        <translation>Vor Aufnahme</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Nach Aufnahme</translation>
    </message>
    <message>
        <source>Zoom, Iris, Color Lock</source>
        <translation>Zoom, Blende, Farbe sperren</translation>
    </message>
    <message>
        <source>Lock Zoom</source>
        <translation>Zoom sperren</translation>
    </message>
    <message>
        <source>Lock Iris</source>
        <translation>Blende sperren</translation>
    </message>
    <message>
        <source>Lock Color</source>
        <translation>Farbe sperren</translation>
    </message>
    <message>
        <source>Store Zoom Presets</source>
        <translation>Zoom-Vorwahl speichern</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Vorwahl 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Vorwahl 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Vorwahl 3</translation>
    </message>
    <message>
        <source>Fine Zoom Control</source>
        <translation>Zoom fein einstellen</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>Bedienoberfläche</translation>
    </message>
    <message>
        <source>Law Enforcement</source>
        <translation>Polizei</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Live Capture Speed/Quality</source>
        <translation>Livebild: Tempo/Qualität</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>AutoPositionPage</name>
    <message>
        <source>Auto Position</source>
        <translation>Autoposition</translation>
    </message>
    <message>
        <source>Pan/Tilt Direction</source>
        <translation>Schwenk-/Neigerichtung</translation>
    </message>
    <message>
        <source>Tilt Reverse</source>
        <translation>Neigen umkehren</translation>
    </message>
    <message>
        <source>Pan Reverse</source>
        <translation>Schwenken umkehren</translation>
    </message>
    <message>
        <source>Set Center Offset</source>
        <translation>Mittenversatz setzen</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X-Versatz</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y-Versatz</translation>
    </message>
    <message>
        <source>--------- Center Face Feature ---------- </source>
        <translation>------ Gesichtsmerkmal zentrieren ------ </translation>
    </message>
    <message>
        <source>1. Position cursor on face feature </source>
        <translation>1. Zeiger auf das Gesichtsmerkmal setzen </translation>
    </message>
    <message>
        <source>2. Double click left mouse button  </source>
        <translation>2. Linke Maustaste doppelt klicken  </translation>
    </message>
    <message>
        <source>3. Face feature will center to X,Y </source>
        <translation>3. Das Merkmal rückt auf X,Y </translation>
    </message>
    <message>
        <source>--------- Move Face Feature ----------   </source>
        <translation>------ Gesichtsmerkmal verschieben ------   </translation>
    </message>
    <message>
        <source>2. Hold down left mouse button     </source>
        <translation>2. Linke Maustaste gedrückt halten     </translation>
    </message>
    <message>
        <source>3. Drag cursor to desired location </source>
        <translation>3. Zeiger an die gewünschte Stelle ziehen </translation>
    </message>
    <message>
        <source>4. Release left mouse button       </source>
        <translation>4. Linke Maustaste loslassen       </translation>
    </message>
    <message>
        <source>--------- Set X,Y Offsets ---------------- </source>
        <translation>------ X,Y-Versatz setzen ------------ </translation>
    </message>
    <message>
        <source>1. Click SetOffset button                </source>
        <translation>1. Auf „Setzen“ klicken                </translation>
    </message>
    <message>
        <source>2. Move cursor to desired location  </source>
        <translation>2. Zeiger an die gewünschte Stelle  </translation>
    </message>
    <message>
        <source>3. Click left mouse button               </source>
        <translation>3. Linke Maustaste klicken               </translation>
    </message>
</context>
<context>
    <name>CDialogEnterFileName</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist schon vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Enter the name of the photograph&apos;s file.</source>
        <translation>Bitte den Dateinamen des Fotos eingeben.</translation>
    </message>
    <message>
        <source>A file name cannot contain &quot;/&quot;: type the name alone, the folder is chosen on the Capture Type page.</source>
        <translation>Ein Dateiname darf kein „/“ enthalten: Bitte nur den Namen eingeben, der Ordner wird auf der Seite „Aufnahme“ gewählt.</translation>
    </message>
    <message>
        <source>A file name cannot start with &quot;.&quot;: such a file would be hidden.</source>
        <translation>Ein Dateiname darf nicht mit „.“ beginnen: Die Datei wäre sonst versteckt.</translation>
    </message>
    <message>
        <source>The name is too long for a file: at most 251 characters.</source>
        <translation>Der Name ist für eine Datei zu lang: höchstens 251 Zeichen.</translation>
    </message>
</context>
<context>
    <name>CaptureTypePage</name>
    <message>
        <source>Capture Type</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Clip Board (Twain)</source>
        <translation>Zwischenablage (Twain)</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>Compression Factor</source>
        <translation>Kompressionsfaktor</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Fixed File Name</source>
        <translation>Fester Name</translation>
    </message>
    <message>
        <source>User File Name</source>
        <translation>Name abfragen</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Ordner…</translation>
    </message>
    <message>
        <source>Fixed File Name and Path</source>
        <translation>Fester Dateiname mit Pfad</translation>
    </message>
</context>
<context>
    <name>CropPage</name>
    <message>
        <source>Crop</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>No Cropping</source>
        <translation>Kein Zuschnitt</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Horizonal</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Skalieren</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>Kameratyp</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <source>under %1 feet</source>
        <translation>unter %1 Fuß</translation>
    </message>
    <message>
        <source>%1 feet</source>
        <translation>%1 Fuß</translation>
    </message>
    <message>
        <source>%1 foot</source>
        <translation>%1 Fuß</translation>
    </message>
    <message>
        <source>under %1 inches</source>
        <translation>unter %1 Zoll</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1 Zoll</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 Zoll</translation>
    </message>
</context>
<context>
    <name>FileNameDialog</name>
    <message>
        <source>Enter file Name</source>
        <translation>Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FleshTonesPage</name>
    <message>
        <source>Flesh Tones</source>
        <translation>Hauttöne</translation>
    </message>
    <message>
        <source>Live Picture</source>
        <translation>Livebild</translation>
    </message>
    <message>
        <source>Live Red</source>
        <translation>Rot live</translation>
    </message>
    <message>
        <source>Live Blue</source>
        <translation>Blau live</translation>
    </message>
    <message>
        <source>Live Color</source>
        <translation>Farbe live</translation>
    </message>
    <message>
        <source>Flash Picture</source>
        <translation>Blitzbild</translation>
    </message>
    <message>
        <source>Flash Red</source>
        <translation>Rot Blitz</translation>
    </message>
    <message>
        <source>Flash Blue</source>
        <translation>Blau Blitz</translation>
    </message>
    <message>
        <source>Flash Color</source>
        <translation>Farbe Blitz</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Auto White</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Accurate</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>Flash Color Correction</source>
        <translation>Blitz-Farbkorrektur</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Leuchtstoff</translation>
    </message>
    <message>
        <source>Pan/Tilt/Zoom Speed</source>
        <translation>Tempo Schwenken/Neigen/Zoom</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>Framing</name>
    <message>
        <source>Framed</source>
        <translation>Ausgerichtet</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Kein Gesicht gefunden</translation>
    </message>
    <message>
        <source>Move the subject closer</source>
        <translation>Person näher heranholen</translation>
    </message>
    <message>
        <source>Move the subject back</source>
        <translation>Person weiter zurück</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Looking for a face</source>
        <translation>Suche ein Gesicht</translation>
    </message>
    <message>
        <source>Eyes closed</source>
        <translation>Augen geschlossen</translation>
    </message>
    <message>
        <source>Turn your head slightly right</source>
        <translation>Kopf leicht nach rechts drehen</translation>
    </message>
    <message>
        <source>Turn your head slightly left</source>
        <translation>Kopf leicht nach links drehen</translation>
    </message>
    <message>
        <source>Head straight, please</source>
        <translation>Bitte den Kopf gerade halten</translation>
    </message>
    <message>
        <source>Neutral expression, please</source>
        <translation>Bitte neutral schauen</translation>
    </message>
    <message>
        <source>Glare on the glasses</source>
        <translation>Spiegelung auf der Brille</translation>
    </message>
</context>
<context>
    <name>FramingGuide</name>
    <message>
        <source>crown</source>
        <translation>Scheitel</translation>
    </message>
    <message>
        <source>eyes</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>chin</source>
        <translation>Kinn</translation>
    </message>
</context>
<context>
    <name>FramingPage</name>
    <message>
        <source>Framing</source>
        <translation>Bildausschnitt</translation>
    </message>
    <message>
        <source>Show the framing guide</source>
        <translation>Ausrichthilfe anzeigen</translation>
    </message>
    <message>
        <source>Head height, % of the picture&apos;s height</source>
        <translation>Kopfhöhe, % der Bildhöhe</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Eye line, % of the height from the bottom</source>
        <translation>Augenlinie, % der Höhe von unten</translation>
    </message>
    <message>
        <source>Face centre, +/- % of the width</source>
        <translation>Gesichtsmitte, +/- % der Breite</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Only save photographs that pass</source>
        <translation>Nur bestandene Fotos speichern</translation>
    </message>
    <message>
        <source>Write a quality report</source>
        <translation>Qualitätsbericht schreiben</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Head pose, at most either way; eyes apart, at least</source>
        <translation>Kopfhaltung, höchstens je Richtung; Augenabstand, mindestens</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Neigen</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Kippen</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Capture when ready</source>
        <translation>Aufnehmen, wenn bereit</translation>
    </message>
    <message>
        <source>Give up after</source>
        <translation>Aufgeben nach</translation>
    </message>
</context>
<context>
    <name>MainCaptureWindow</name>
    <message>
        <source>On the clipboard</source>
        <translation>In der Zwischenablage</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>Taking the photograph…</source>
        <translation>Foto wird aufgenommen…</translation>
    </message>
    <message>
        <source>Blink: taking it again</source>
        <translation>Geblinzelt: neue Aufnahme</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Flash Brightness</source>
        <translation>Blitzhelligkeit</translation>
    </message>
    <message>
        <source>Live Brightness</source>
        <translation>Helligkeit live</translation>
    </message>
    <message>
        <source>Torvane PTZ Identity Camera</source>
        <translation>Torvane PTZ Identity Camera</translation>
    </message>
    <message>
        <source>&amp;CAPTURE</source>
        <translation>&amp;AUFNAHME</translation>
    </message>
    <message>
        <source>Use Flash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Flash Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Flash On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Preview Capture</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pan/Tilt</source>
        <translation>Schwenken/Neigen</translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation>&amp;Einstellen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Grundstellung</translation>
    </message>
    <message>
        <source>Color Correction</source>
        <translation>Farbkorrektur</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Zoom Control</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Vorwahl 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Vorwahl 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Vorwahl 3</translation>
    </message>
    <message>
        <source>Manual Zoom</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>Aus&amp;richten</translation>
    </message>
    <message>
        <source>Photograph checks</source>
        <translation>Fotoprüfung</translation>
    </message>
    <message>
        <source>This camera cannot pan: it offers no pan control</source>
        <translation>Diese Kamera kann nicht schwenken: Sie bietet keine Schwenksteuerung</translation>
    </message>
    <message>
        <source>This camera cannot tilt: it offers no tilt control</source>
        <translation>Diese Kamera kann nicht neigen: Sie bietet keine Neigesteuerung</translation>
    </message>
    <message>
        <source>This camera cannot zoom: it offers no zoom control</source>
        <translation>Diese Kamera kann nicht zoomen: Sie bietet keine Zoomsteuerung</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Capture when &amp;ready</source>
        <translation>Aufnehmen, wenn &amp;bereit</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Iris is Locked, see Administrator</source>
        <translation>Die Blende ist gesperrt. Bitte an den Administrator wenden.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Failure to start device</source>
        <translation>Das Gerät lässt sich nicht starten</translation>
    </message>
    <message>
        <source>Error 0</source>
        <translation>Fehler 0</translation>
    </message>
    <message>
        <source>Error 101 in Init_Camera</source>
        <translation>Fehler 101 in Init_Camera</translation>
    </message>
    <message>
        <source>Error 101</source>
        <translation>Fehler 101</translation>
    </message>
    <message>
        <source>Auto Focus Off</source>
        <translation>Autofokus aus</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Enhanced Zoom Camera detected, Install Enhanced Zoom Software</source>
        <translation>Kamera mit erweitertem Zoom erkannt. Bitte die Software für erweiterten Zoom installieren.</translation>
    </message>
    <message>
        <source>Software Version Probelem</source>
        <translation>Problem mit der Softwareversion</translation>
    </message>
    <message>
        <source>Camera not found, Close and restart application </source>
        <translation>Kamera nicht gefunden. Bitte das Programm schließen und neu starten.</translation>
    </message>
    <message>
        <source>Key Down</source>
        <translation>Taste gedrückt</translation>
    </message>
    <message>
        <source>Save PTZ Position</source>
        <translation>PTZ-Position speichern</translation>
    </message>
    <message>
        <source>No picture from the camera. Nothing was saved.</source>
        <translation>Kein Bild von der Kamera. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Error in quality report save</source>
        <translation>Fehler beim Speichern des Qualitätsberichts</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Bitte eine ganze Zahl von 0 bis 255 eingeben.</translation>
    </message>
    <message>
        <source>Error in JPG file save</source>
        <translation>Fehler beim Speichern der JPG-Datei</translation>
    </message>
    <message>
        <source>Error in BMP file save</source>
        <translation>Fehler beim Speichern der BMP-Datei</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Installed Camera Type Does Not Support Auto Positioning</source>
        <translation>Der eingebaute Kameratyp unterstützt keine Autoposition</translation>
    </message>
    <message>
        <source>Zoom Locked</source>
        <translation>Zoom gesperrt</translation>
    </message>
    <message>
        <source>Zoom is locked, See administrator</source>
        <translation>Der Zoom ist gesperrt. Bitte an den Administrator wenden.</translation>
    </message>
    <message>
        <source>Zoom is locked. See administrator.</source>
        <translation>Der Zoom ist gesperrt. Bitte an den Administrator wenden.</translation>
    </message>
    <message>
        <source>&amp;About Torvane PTZ Identity Camera 3-007</source>
        <translation>Ü&amp;ber Torvane PTZ Identity Camera 3-007</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Dialog</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Kennwort eingeben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PhotographChecks</name>
    <message>
        <source>Only photographs that pass may be saved</source>
        <translation>Nur bestandene Fotos dürfen gespeichert werden</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Gesichter</translation>
    </message>
    <message>
        <source>Head height</source>
        <translation>Kopfhöhe</translation>
    </message>
    <message>
        <source>Eye line</source>
        <translation>Augenlinie</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Ausleuchtung</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>no face found</source>
        <translation>kein Gesicht gefunden</translation>
    </message>
    <message>
        <source>too little of it in the picture</source>
        <translation>zu wenig davon im Bild</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Kein Gesicht gefunden</translation>
    </message>
    <message>
        <source>One face</source>
        <translation>Ein Gesicht</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>höchstens %1</translation>
    </message>
    <message>
        <source>%1 not measured: %2</source>
        <translation>%1 nicht gemessen: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n faces in the picture</source>
        <translation>
            <numerusform>%n Gesicht im Bild</numerusform>
            <numerusform>%n Gesichter im Bild</numerusform>
        </translation>
    </message>
    <message>
        <source>Head height %1</source>
        <translation>Kopfhöhe %1</translation>
    </message>
    <message>
        <source>Face too small: %1 of the height, want %2</source>
        <translation>Gesicht zu klein: %1 der Höhe, Soll %2</translation>
    </message>
    <message>
        <source>Face too large: %1 of the height, want %2</source>
        <translation>Gesicht zu groß: %1 der Höhe, Soll %2</translation>
    </message>
    <message>
        <source>Eye line %1 up the height</source>
        <translation>Augenlinie bei %1 der Höhe</translation>
    </message>
    <message>
        <source>Eyes too low: %1 up the height, want %2</source>
        <translation>Augen zu tief: bei %1 der Höhe, Soll %2</translation>
    </message>
    <message>
        <source>Eyes too high: %1 up the height, want %2</source>
        <translation>Augen zu hoch: bei %1 der Höhe, Soll %2</translation>
    </message>
    <message>
        <source>Face centred: %1 across</source>
        <translation>Gesicht mittig: bei %1 der Breite</translation>
    </message>
    <message>
        <source>Face off centre to the left: %1 across, want %2</source>
        <translation>Gesicht zu weit links: bei %1 der Breite, Soll %2</translation>
    </message>
    <message>
        <source>Face off centre to the right: %1 across, want %2</source>
        <translation>Gesicht zu weit rechts: bei %1 der Breite, Soll %2</translation>
    </message>
    <message>
        <source>Sharpness %1</source>
        <translation>Schärfe %1</translation>
    </message>
    <message>
        <source>Picture blurred: sharpness %1, want %2</source>
        <translation>Bild unscharf: Schärfe %1, Soll %2</translation>
    </message>
    <message>
        <source>Face too dark: mean %1 of 255, want %2</source>
        <translation>Gesicht zu dunkel: Mittel %1 von 255, Soll %2</translation>
    </message>
    <message>
        <source>Face too bright: mean %1 of 255, want %2</source>
        <translation>Gesicht zu hell: Mittel %1 von 255, Soll %2</translation>
    </message>
    <message>
        <source>Face too bright: %1 of it burnt out, want at most %2</source>
        <translation>Gesicht zu hell: %1 davon überstrahlt, Soll höchstens %2</translation>
    </message>
    <message>
        <source>Face too dark: %1 of it black, want at most %2</source>
        <translation>Gesicht zu dunkel: %1 davon schwarz, Soll höchstens %2</translation>
    </message>
    <message>
        <source>Exposure mean %1 of 255</source>
        <translation>Belichtung: Mittel %1 von 255</translation>
    </message>
    <message>
        <source>Evenly lit: halves within %1</source>
        <translation>Gleichmäßig ausgeleuchtet: Hälften innerhalb %1</translation>
    </message>
    <message>
        <source>Lit from one side: one half %1 darker, want %2</source>
        <translation>Einseitig beleuchtet: eine Hälfte %1 dunkler, Soll %2</translation>
    </message>
    <message>
        <source>Plain background: spread %1 grey levels</source>
        <translation>Ruhiger Hintergrund: Streuung %1 Graustufen</translation>
    </message>
    <message>
        <source>Busy background: spread %1 grey levels, want %2</source>
        <translation>Unruhiger Hintergrund: Streuung %1 Graustufen, Soll %2</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Mund</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Gesichtsausdruck</translation>
    </message>
    <message>
        <source>Head turn</source>
        <translation>Kopfdrehung</translation>
    </message>
    <message>
        <source>Head nod</source>
        <translation>Kopfneigung nach vorn/hinten</translation>
    </message>
    <message>
        <source>Head tilt</source>
        <translation>Seitliche Kopfneigung</translation>
    </message>
    <message>
        <source>Eye distance</source>
        <translation>Augenabstand</translation>
    </message>
    <message>
        <source>Glare</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>Red eye</source>
        <translation>Rote Augen</translation>
    </message>
    <message>
        <source>Whole head</source>
        <translation>Ganzer Kopf</translation>
    </message>
    <message>
        <source>Eyes open: %1</source>
        <translation>Augen offen: %1</translation>
    </message>
    <message>
        <source>Eyes closed or half closed: opening %1, want %2</source>
        <translation>Augen geschlossen oder halb geschlossen: Öffnung %1, Soll %2</translation>
    </message>
    <message>
        <source>Mouth closed</source>
        <translation>Mund geschlossen</translation>
    </message>
    <message>
        <source>Mouth open: lips %1 of its width apart, want %2</source>
        <translation>Mund offen: Lippen %1 der Mundbreite auseinander, Soll %2</translation>
    </message>
    <message>
        <source>Neutral expression</source>
        <translation>Neutraler Gesichtsausdruck</translation>
    </message>
    <message>
        <source>Smiling: mouth corners raised %1 of the eye distance, want %2</source>
        <translation>Lächeln: Mundwinkel um %1 des Augenabstands angehoben, Soll %2</translation>
    </message>
    <message>
        <source>Smiling: mouth %1 of the eye distance wide, want at most %2</source>
        <translation>Lächeln: Mund %1 des Augenabstands breit, Soll höchstens %2</translation>
    </message>
    <message>
        <source>Facing the camera: turned %1°</source>
        <translation>Blick zur Kamera: gedreht %1°</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s right: %1°, want %2</source>
        <translation>Kopf zur rechten Bildseite gedreht: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s left: %1°, want %2</source>
        <translation>Kopf zur linken Bildseite gedreht: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Head level: nodded %1°</source>
        <translation>Kopf waagerecht: geneigt %1°</translation>
    </message>
    <message>
        <source>Chin raised: %1°, want %2</source>
        <translation>Kinn angehoben: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Chin lowered: %1°, want %2</source>
        <translation>Kinn gesenkt: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Head upright: tilted %1°</source>
        <translation>Kopf aufrecht: geneigt %1°</translation>
    </message>
    <message>
        <source>Head tilted clockwise: %1°, want %2</source>
        <translation>Kopf im Uhrzeigersinn geneigt: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Head tilted anticlockwise: %1°, want %2</source>
        <translation>Kopf gegen den Uhrzeigersinn geneigt: %1°, Soll %2</translation>
    </message>
    <message>
        <source>Eyes %1 px apart</source>
        <translation>Augenabstand %1 px</translation>
    </message>
    <message>
        <source>No glare on the eyes</source>
        <translation>Keine Spiegelung auf den Augen</translation>
    </message>
    <message>
        <source>Glare on the glasses: %1 of a lens burnt out, want %2</source>
        <translation>Spiegelung auf der Brille: %1 eines Glases überstrahlt, Soll %2</translation>
    </message>
    <message>
        <source>No red eye</source>
        <translation>Keine roten Augen</translation>
    </message>
    <message>
        <source>Red eye: %1 of a pupil red, want %2</source>
        <translation>Rote Augen: %1 einer Pupille rot, Soll %2</translation>
    </message>
    <message>
        <source>Whole head in the picture</source>
        <translation>Ganzer Kopf im Bild</translation>
    </message>
    <message>
        <source>Head cut off: crown or chin outside the picture</source>
        <translation>Kopf abgeschnitten: Scheitel oder Kinn außerhalb des Bildes</translation>
    </message>
    <message>
        <source>Face too small: eyes %1 px apart, want %2</source>
        <translation>Gesicht zu klein: Augenabstand %1 px, Soll %2</translation>
    </message>
</context>
<context>
    <name>PropertySheet</name>
    <message>
        <source>Adjust</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; for a language written from right to left, else &quot;LTR&quot;.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Ready</name>
    <message>
        <source>Not ready: %1 kept failing</source>
        <translation>Nicht bereit: %1 blieb nicht erfüllt</translation>
    </message>
    <message>
        <source>Waiting until ready</source>
        <translation>Warte, bis alles passt</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>Warte: %1</translation>
    </message>
</context>
</TS>
