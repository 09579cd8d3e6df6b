<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>PICTRA</name>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geschrieben werden</source>
        <translation>File %1 cannot be written</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht gelöscht werden</source>
        <translation>File %1 cannot be deleted</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht kopiert werden</source>
        <translation>File %1 cannot be copied</translation>
    </message>
    <message>
        <source>Verzeichnis %1 kann nicht erstellt werden</source>
        <translation>Folder %1 cannot be created</translation>
    </message>
    <message>
        <source>Verzeichnis %1 kann nicht gelesen werden</source>
        <translation>Folder %1 cannot be read</translation>
    </message>
    <message>
        <source>Verzeichnis %1 kann nicht geschrieben werden</source>
        <translation>Folder %1 cannot be written</translation>
    </message>
    <message>
        <source>nach %1 kann nicht geschrieben werden</source>
        <translation>%1 cannot be written</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei %1 kann nicht gelesen werden</source>
        <translation>The settings file %1 cannot be read</translation>
    </message>
    <message>
        <source>Auf die Karte %1 kann nicht geschrieben werden</source>
        <translation>The card %1 cannot be written</translation>
    </message>
    <message>
        <source>Die Kopie %1 stimmt nicht mit dem Original überein</source>
        <translation>The copy %1 does not match the original</translation>
    </message>
    <message>
        <source>Die Sicherung %1 stimmt nicht mit der Karte überein</source>
        <translation>The backup %1 does not match the card</translation>
    </message>
    <message>
        <source>Datei %1 auf der Karte stimmt nicht mit dem Bildverzeichnis überein</source>
        <translation>File %1 on the card does not match the picture folder</translation>
    </message>
    <message>
        <source>Zugriff auf %1 fehlgeschlagen</source>
        <translation>Access to %1 failed</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n neue Bilder</source>
        <translation>
            <numerusform>%n new picture</numerusform>
            <numerusform>%n new pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Logdateien</source>
        <translation>
            <numerusform>%n log file</numerusform>
            <numerusform>%n log files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weitere Einträge in PHOTO</source>
        <translation>
            <numerusform>%n other entry in PHOTO</numerusform>
            <numerusform>%n other entries in PHOTO</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Befunde</source>
        <translation>
            <numerusform>%n finding</numerusform>
            <numerusform>%n findings</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Verzeichnis %1 ist das Bildverzeichnis selbst</source>
        <translation>Folder %1 is the picture folder itself</translation>
    </message>
    <message>
        <source>Datei: %1 nicht gefunden!</source>
        <translation>File: %1 not found!</translation>
    </message>
    <message>
        <source>Bild %1 zu groß</source>
        <translation>Picture %1 is too large</translation>
    </message>
    <message>
        <source>Bild %1 kann nicht gelesen werden</source>
        <translation>Picture %1 cannot be read</translation>
    </message>
    <message>
        <source>Bild %1 kann nicht gelesen werden: %2</source>
        <translation>Picture %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Bild %1 wird nicht übernommen: %2</source>
        <translation>Picture %1 is not accepted: %2</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>die Datei ist kein JPEG-Bild</source>
        <translation>the file is not a JPEG picture</translation>
    </message>
    <message>
        <source>die Bilddaten sind beschädigt</source>
        <translation>the picture data are damaged</translation>
    </message>
    <message>
        <source>die Datei ist abgeschnitten, das Bild endet vorzeitig</source>
        <translation>the file is cut short, the picture ends early</translation>
    </message>
    <message>
        <source>die Bilddaten lassen sich nicht entschlüsseln</source>
        <translation>the picture data cannot be decoded</translation>
    </message>
    <message>
        <source>die Datei kann nicht gelesen werden: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
    <message>
        <source>Datei %1 wurde während des Laufs verändert und bleibt im Verzeichnis</source>
        <translation>File %1 was changed during the run and stays in the folder</translation>
    </message>
    <message>
        <source>Mehr als 30 Bilder markiert, Abbruch</source>
        <translation>More than 30 pictures marked, stopped</translation>
    </message>
    <message>
        <source>In PHOTO stehen schon %1 Bilder dieses Satzes; es dürfen nur noch %2 weitere markiert werden.</source>
        <translation>PHOTO already holds %1 pictures of this picture set; only %2 more may be marked.</translation>
    </message>
    <message numerus="yes">
        <source>In PHOTO standen %n Dateien einer früheren Zusammenstellung; sie wurden nach %1 verschoben.</source>
        <translation>
            <numerusform>PHOTO held %n file of an earlier picture set; it was moved to %1.</numerusform>
            <numerusform>PHOTO held %n files of an earlier picture set; they were moved to %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Verkleinere %1 von %2: %3</source>
        <translation>Shrinking %1 of %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>In PHOTO stehen %n Bilder eines nicht abgeschlossenen Satzes. Ja: die neuen Bilder kommen dahinter (ab Nummer %1). Nein: sie werden nach PHOTO-Sicherung-… gelegt.</source>
        <translation>
            <numerusform>PHOTO holds %n picture of an unfinished picture set. Yes: the new pictures follow it (from number %1). No: it is moved to PHOTO-Sicherung-… (the backup).</numerusform>
            <numerusform>PHOTO holds %n pictures of an unfinished picture set. Yes: the new pictures follow them (from number %1). No: they are moved to PHOTO-Sicherung-… (the backup).</numerusform>
        </translation>
    </message>
    <message>
        <source>Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht noch einmal hinzu:</source>
        <translation>These marked pictures are already in the continued picture set and are not added again:</translation>
    </message>
    <message>
        <source>%1 ist %2; die Datei wird aus dem Verzeichnis entfernt.</source>
        <translation>%1 is %2; the file is removed from the folder.</translation>
    </message>
    <message>
        <source>%1 ist verkleinert %2; das Original bleibt im Verzeichnis.</source>
        <translation>%1, shrunk, is %2; the original stays in the folder.</translation>
    </message>
    <message numerus="yes">
        <source>In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so nicht auf der Karte %1 steht, etwa weil ein Lauf vor dem Schreiben auf die Karte unterbrochen wurde. Ja: ihn jetzt auf die Karte schreiben. Nein: er wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz beginnt.</source>
        <translation>
            <numerusform>PHOTO and QSOLOG hold a complete picture set of %n picture that the card %1 does not hold as it stands, as when a run was interrupted before writing to the card. Yes: write it to the card now. No: it is moved to PHOTO-Sicherung-… (the backup), and a new picture set begins.</numerusform>
            <numerusform>PHOTO and QSOLOG hold a complete picture set of %n pictures that the card %1 does not hold as it stands, as when a run was interrupted before writing to the card. Yes: write it to the card now. No: it is moved to PHOTO-Sicherung-… (the backup), and a new picture set begins.</numerusform>
        </translation>
    </message>
    <message>
        <source>Das Rufzeichen enthält ungültige Zeichen.</source>
        <translation>The call sign holds invalid characters.</translation>
    </message>
    <message>
        <source>Das Rufzeichen „%1“ enthält ein Steuerzeichen.</source>
        <translation>The call sign &quot;%1&quot; holds a control character.</translation>
    </message>
    <message>
        <source>Das Rufzeichen „%1“ enthält das Zeichen „%2“, das nicht gespeichert werden kann.</source>
        <translation>The call sign &quot;%1&quot; holds the character &quot;%2&quot;, which cannot be stored.</translation>
    </message>
    <message>
        <source>Das Rufzeichen „%1“ ist zu lang: höchstens 10 Zeichen sind erlaubt.</source>
        <translation>The call sign &quot;%1&quot; is too long: at most 10 characters are allowed.</translation>
    </message>
    <message>
        <source>dort steht keine gewöhnliche Datei, sondern etwa ein Verzeichnis, eine Pipe oder ein Gerät; PICTRA lässt es unverändert</source>
        <translation>it is no ordinary file but, say, a folder, a pipe or a device; PICTRA leaves it unchanged</translation>
    </message>
    <message>
        <source>die Datei ist größer als %1 MiB; PICTRA lässt sie unverändert</source>
        <translation>the file is larger than %1 MiB; PICTRA leaves it unchanged</translation>
    </message>
    <message>
        <source>der Wert für „%1“ enthält einen Zeilenumbruch, der sich dort nicht speichern lässt</source>
        <translation>the value for &quot;%1&quot; holds a line break, which cannot be stored there</translation>
    </message>
    <message>
        <source>der Wert für „%1“ enthält ein Zeichen, das die Datei in ihrer Kodierung nicht speichern kann</source>
        <translation>the value for &quot;%1&quot; holds a character that the file cannot store in its encoding</translation>
    </message>
    <message>
        <source>Karte: %1</source>
        <translation>Card: %1</translation>
    </message>
    <message>
        <source>Die Karte %1 ist nicht erreichbar.</source>
        <translation>The card %1 cannot be reached.</translation>
    </message>
    <message>
        <source>Die Karte %1 ist nicht mehr erreichbar.</source>
        <translation>The card %1 can no longer be reached.</translation>
    </message>
    <message>
        <source>Die Karte %1 ist nicht erreichbar: %1 ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder eine andere wählen.</source>
        <translation>The card %1 cannot be reached: %1 is only a folder, not a mounted drive. Please insert the card or choose another one.</translation>
    </message>
    <message>
        <source>Unter %1 steht jetzt eine andere Karte als die, nach der gefragt wurde.</source>
        <translation>%1 now holds another card than the one asked about.</translation>
    </message>
    <message>
        <source>Auf der Karte %1 ist zu wenig Platz: %2 Bytes werden gebraucht, %3 sind frei.</source>
        <translation>The card %1 has too little room: %2 bytes are needed, %3 are free.</translation>
    </message>
    <message>
        <source>Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 ist das Bildverzeichnis selbst. Bitte eine andere Karte wählen.</source>
        <translation>The card %1 cannot be written: its folder %2 is the picture folder itself. Please choose another card.</translation>
    </message>
    <message>
        <source>Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 enthält %3. Bitte eine andere Karte wählen.</source>
        <translation>The card %1 cannot be written: its folder %2 holds %3. Please choose another card.</translation>
    </message>
    <message>
        <source>Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 liegt in %3. Bitte eine andere Karte wählen.</source>
        <translation>The card %1 cannot be written: its folder %2 lies in %3. Please choose another card.</translation>
    </message>
    <message>
        <source>„Auf SD-Karte schreiben:“ ist angekreuzt, aber keine Karte gewählt. Bitte daneben eine Karte wählen oder das Kästchen abwählen.</source>
        <translation>&quot;Write to SD card:&quot; is ticked, but no card is chosen. Please choose a card beside it or untick the box.</translation>
    </message>
    <message numerus="yes">
        <source>Auf der Karte %1 stehen %2. Sie werden nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch %3 ersetzt. Weiter?</source>
        <translation>
            <numerusform>The card %1 holds %2. It is backed up to Karte-Sicherung-… in the picture folder and replaced by %3. Go on?</numerusform>
            <numerusform>The card %1 holds %2. They are backed up to Karte-Sicherung-… in the picture folder and replaced by %3. Go on?</numerusform>
        </translation>
    </message>
    <message>
        <source>Auf der Karte wurde nichts verändert.</source>
        <translation>Nothing on the card was changed.</translation>
    </message>
    <message>
        <source>Die unvollständige Sicherung wurde wieder entfernt.</source>
        <translation>The incomplete backup was removed again.</translation>
    </message>
    <message>
        <source>Auf der Karte standen vorher keine Bilder und keine Logdateien.</source>
        <translation>The card held no pictures and no log files before.</translation>
    </message>
    <message>
        <source>Die Sicherung der Karte liegt in %1.</source>
        <translation>The backup of the card is in %1.</translation>
    </message>
    <message>
        <source>%1 und %2 wurden auf die Karte %3 geschrieben und geprüft.</source>
        <translation>%1 and %2 were written to the card %3 and checked.</translation>
    </message>
    <message>
        <source>Der bisherige Inhalt der Karte liegt in %1.</source>
        <translation>What the card held before is in %1.</translation>
    </message>
    <message>
        <source>Der Satz in PHOTO und QSOLOG ist vollständig. Die rechte Maustaste über der Liste versucht es noch einmal mit der Karte; wer „Auf SD-Karte schreiben:“ abwählt und das Fenster schließt, lässt die Karte, wie sie jetzt ist.</source>
        <translation>The picture set in PHOTO and QSOLOG is complete. The right mouse button over the list tries the card again; unticking &quot;Write to SD card:&quot; and closing the window leaves the card as it is now.</translation>
    </message>
    <message>
        <source>Die Karte, wie das Funkgerät sie liest: %1.</source>
        <translation>The card as the radio reads it: %1.</translation>
    </message>
    <message>
        <source>Die Karte konnte danach nicht geprüft werden: %1</source>
        <translation>The card could not be checked afterwards: %1</translation>
    </message>
    <message>
        <source>eine Datei</source>
        <translation>a file</translation>
    </message>
    <message>
        <source>ein Verzeichnis</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>ein Verweis (symbolische Verknüpfung)</source>
        <translation>a link (symbolic link)</translation>
    </message>
    <message>
        <source>eine FIFO (benannte Pipe)</source>
        <translation>a FIFO (named pipe)</translation>
    </message>
    <message>
        <source>eine besondere Datei (Gerät oder Socket)</source>
        <translation>a special file (device or socket)</translation>
    </message>
    <message>
        <source>Karte %1</source>
        <translation>Card %1</translation>
    </message>
    <message>
        <source>Bildverzeichnis %1</source>
        <translation>Picture folder %1</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Das Funkgerät zeigt dann nur eine Fehlermeldung.</source>
        <translation>The radio then shows only an error message.</translation>
    </message>
    <message>
        <source>Das Funkgerät liest den Bildersatz dann falsch oder zeigt nur eine Fehlermeldung.</source>
        <translation>The radio then misreads the picture set or shows only an error message.</translation>
    </message>
    <message>
        <source>Das Funkgerät findet den Bildersatz dann nicht.</source>
        <translation>The radio then does not find the picture set.</translation>
    </message>
    <message>
        <source>Das Funkgerät scheitert daran und zeigt nur eine Fehlermeldung.</source>
        <translation>The radio fails on it and shows only an error message.</translation>
    </message>
    <message>
        <source>PICTRA kann das nicht sichern und entfernt es daher nicht; bitte von Hand entfernen.</source>
        <translation>PICTRA cannot back it up and so does not remove it; please remove it by hand.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 ist %2, kein Verzeichnis.</source>
        <translation>%1 is %2, not a folder.</translation>
    </message>
    <message>
        <source>%1 fehlt.</source>
        <translation>%1 is missing.</translation>
    </message>
    <message>
        <source>%1 ist %2, keine Datei.</source>
        <translation>%1 is %2, not a file.</translation>
    </message>
    <message>
        <source>%1 ist beschädigt: %2.</source>
        <translation>%1 is damaged: %2.</translation>
    </message>
    <message>
        <source>%1 Bytes groß statt %2</source>
        <translation>%1 bytes long instead of %2</translation>
    </message>
    <message>
        <source>%1 Bytes groß statt %2 × %3 = %4, denn %5 nennt %6</source>
        <translation>%1 bytes long instead of %2 × %3 = %4, since %5 names %6</translation>
    </message>
    <message>
        <source>%1 Bytes groß, kein Vielfaches von %2 Bytes je Eintrag: der letzte Eintrag ist abgeschnitten</source>
        <translation>%1 bytes long, not a multiple of %2 bytes an entry: the last entry is cut short</translation>
    </message>
    <message>
        <source>%1 Bytes groß, das sind %2 Einträge, mehr als die 30 eines Bildersatzes</source>
        <translation>%1 bytes long, that is %2 entries, more than the 30 of a picture set</translation>
    </message>
    <message>
        <source>sie weicht vom Aufbau ab</source>
        <translation>it differs from the layout</translation>
    </message>
    <message>
        <source>sie nennt %1, als nächste Nummer aber %2 statt %3</source>
        <translation>it names %1, but %2 as the next number instead of %3</translation>
    </message>
    <message>
        <source>sie nennt %1 Bilder, mehr als die 30 eines Bildersatzes</source>
        <translation>it names %1 pictures, more than the 30 of a picture set</translation>
    </message>
    <message numerus="yes">
        <source>%n von %1 Einträgen weichen vom Aufbau ab</source>
        <translation>
            <numerusform>%n of %1 entries differs from the layout</numerusform>
            <numerusform>%n of %1 entries differ from the layout</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n der ersten %1 von %2 Einträgen weichen vom Aufbau ab (gelesen wurden nur die ersten %3 Bytes)</source>
        <translation>
            <numerusform>%n of the first %1 of %2 entries differs from the layout (only the first %3 bytes were read)</numerusform>
            <numerusform>%n of the first %1 of %2 entries differ from the layout (only the first %3 bytes were read)</numerusform>
        </translation>
    </message>
    <message>
        <source>beginnt mit %1 statt 40</source>
        <translation>begins with %1 instead of 40</translation>
    </message>
    <message>
        <source>zeigt auf Byte %1 statt %2 von QSOPCTDIR.dat</source>
        <translation>points to byte %1 instead of %2 of QSOPCTDIR.dat</translation>
    </message>
    <message>
        <source>Eintrag %1 %2</source>
        <translation>Entry %1 %2</translation>
    </message>
    <message>
        <source>Bytes %1–%2 (%3): %4</source>
        <translation>Bytes %1–%2 (%3): %4</translation>
    </message>
    <message>
        <source>%1 statt %2</source>
        <translation>%1 instead of %2</translation>
    </message>
    <message>
        <source>%1 statt %2 × %3</source>
        <translation>%1 instead of %2 × %3</translation>
    </message>
    <message>
        <source>%1 ist kein gültiges Datum</source>
        <translation>%1 is not a valid date</translation>
    </message>
    <message>
        <source>%1, die drei Stempel sind nicht gleich</source>
        <translation>%1, the three stamps are not the same</translation>
    </message>
    <message>
        <source>%1 passt nicht zum Zeitstempel %2</source>
        <translation>%1 does not match the time stamp %2</translation>
    </message>
    <message>
        <source>%1 enthält Bytes, die kein Zeichen sind</source>
        <translation>%1 holds bytes that are no characters</translation>
    </message>
    <message>
        <source>%1, nach dem ersten FF folgen andere Bytes</source>
        <translation>%1, other bytes follow the first FF</translation>
    </message>
    <message>
        <source>%1, Eintrag %2 nennt das Bild %3, das fehlt. Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung.</source>
        <translation>%1, entry %2 names the picture %3, which is missing. The radio shows an error message in its place.</translation>
    </message>
    <message>
        <source>%1, Eintrag %2 nennt das Bild %3, das fehlt; unter diesem Namen steht %4. Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung.</source>
        <translation>%1, entry %2 names the picture %3, which is missing; under that name stands %4. The radio shows an error message in its place.</translation>
    </message>
    <message>
        <source>%1 ist leer.</source>
        <translation>%1 is empty.</translation>
    </message>
    <message>
        <source>%1 ist %2 Bytes groß, mehr als %3.</source>
        <translation>%1 is %2 bytes long, more than %3.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die Logdateien in QSOLOG fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie nennen, ist nicht sicher. Das Funkgerät zeigt diese Bilder dann nicht oder falsch. PICTRA entfernt sie daher nicht.</source>
        <translation>
            <numerusform>%n picture in PHOTO bears the name of a picture set, but the log files in QSOLOG are missing, damaged or unreadable: which pictures they name is not certain. The radio then shows the picture wrongly or not at all. So PICTRA does not remove it.</numerusform>
            <numerusform>%n pictures in PHOTO bear the names of a picture set, but the log files in QSOLOG are missing, damaged or unreadable: which pictures they name is not certain. The radio then shows these pictures wrongly or not at all. So PICTRA does not remove them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>„Logdateien neu schreiben“ schreibt neue Logdateien für diese Bilder.</source>
        <translation>
            <numerusform>&quot;Write new log files&quot; writes new log files for this picture.</numerusform>
            <numerusform>&quot;Write new log files&quot; writes new log files for these pictures.</numerusform>
        </translation>
    </message>
    <message>
        <source>Das behebt ein neuer Bildersatz.</source>
        <translation>A new picture set mends this.</translation>
    </message>
    <message>
        <source>%1 ist eine Altdatei: kein Eintrag in %2 nennt sie. Das Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung.</source>
        <translation>%1 is a stale file: no entry in %2 names it. The radio tries to read it and shows only an error message.</translation>
    </message>
    <message>
        <source>%1 ist eine Altdatei: so heißt kein Bild eines Bildersatzes. Das Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung.</source>
        <translation>%1 is a stale file: no picture of a picture set has this name. The radio tries to read it and shows only an error message.</translation>
    </message>
    <message>
        <source>%1 ist ein Verzeichnis. Das Funkgerät versucht es zu lesen und zeigt nur eine Fehlermeldung.</source>
        <translation>%1 is a folder. The radio tries to read it and shows only an error message.</translation>
    </message>
    <message>
        <source>%1 ist %2, keine Bilddatei.</source>
        <translation>%1 is %2, not a picture file.</translation>
    </message>
    <message>
        <source>%1 ist der Rest eines abgebrochenen Schreibens. Das Funkgerät versucht ihn zu lesen und zeigt nur eine Fehlermeldung.</source>
        <translation>%1 is what is left of an interrupted write. The radio tries to read it and shows only an error message.</translation>
    </message>
    <message>
        <source>Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen und die rechte Maustaste über der Liste loslassen.</source>
        <translation>Entries without a picture and log files that do not match are mended only by a new picture set: mark pictures, tick &quot;Write to SD card:&quot; and release the right mouse button over the list.</translation>
    </message>
    <message numerus="yes">
        <source>Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. „Logdateien neu schreiben“ schreibt sie für diese %n Bilder neu, wie ein Lauf sie schreibt: mit dem Rufzeichen oben links und dem heutigen Datum.</source>
        <translation>
            <numerusform>The log files do not match the picture %1 in PHOTO. &quot;Write new log files&quot; writes them anew for this picture as a run writes them: with the call sign at the top left and today&apos;s date.</numerusform>
            <numerusform>The log files do not match the pictures %1 to %2 in PHOTO. &quot;Write new log files&quot; writes them anew for these %n pictures as a run writes them: with the call sign at the top left and today&apos;s date.</numerusform>
        </translation>
    </message>
    <message>
        <source>Hier steht kein Bildersatz: weder PHOTO noch QSOLOG.</source>
        <translation>There is no picture set here: neither PHOTO nor QSOLOG.</translation>
    </message>
    <message>
        <source>Keine Befunde: das Funkgerät kann diesen Bildersatz lesen.</source>
        <translation>No findings: the radio can read this picture set.</translation>
    </message>
    <message>
        <source>Keine Karte gewählt. Bitte in der Liste neben „Auf SD-Karte schreiben:“ eine Karte wählen.</source>
        <translation>No card chosen. Please choose a card in the list beside &quot;Write to SD card:&quot;.</translation>
    </message>
    <message>
        <source>Es gibt nichts zu sichern und zu entfernen.</source>
        <translation>There is nothing to back up and remove.</translation>
    </message>
    <message numerus="yes">
        <source>%n Einträge in %1 lassen das Funkgerät scheitern und gehören sicher nicht zum Bildersatz:%2
Sie werden nach Karte-Sicherung-… im Bildverzeichnis gesichert, mit dem Original verglichen und erst dann entfernt. Sichern und entfernen?</source>
        <translation>
            <numerusform>%n entry in %1 makes the radio fail and is certainly not part of the picture set:%2
It is backed up to Karte-Sicherung-… in the picture folder, checked against the card and only then removed. Back up and remove?</numerusform>
            <numerusform>%n entries in %1 make the radio fail and are certainly not part of the picture set:%2
They are backed up to Karte-Sicherung-… in the picture folder, checked against the card and only then removed. Back up and remove?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Einträge wurden nach %1 gesichert und aus %2 entfernt:%3</source>
        <translation>
            <numerusform>%n entry was backed up to %1 and removed from %2:%3</numerusform>
            <numerusform>%n entries were backed up to %1 and removed from %2:%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Diese Einträge bleiben in %1, PICTRA kann sie nicht verschieben:%2</source>
        <translation>
            <numerusform>This entry stays in %1, PICTRA cannot move it:%2</numerusform>
            <numerusform>These entries stay in %1, PICTRA cannot move them:%2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist %2 und lässt sich nicht sichern</source>
        <translation>%1 is %2 and cannot be backed up</translation>
    </message>
    <message>
        <source>Die Sicherung liegt vollständig in %1; was nicht entfernt wurde, steht noch auf der Karte.</source>
        <translation>The backup is complete in %1; what was not removed is still on the card.</translation>
    </message>
    <message>
        <source>Verzeichnis %1 ist ein Verweis auf ein anderes Verzeichnis; daraus wird nichts entfernt.</source>
        <translation>Folder %1 is a link to another folder; nothing is removed from it.</translation>
    </message>
    <message>
        <source>Dieses Fenster legt hier gerade einen Bildersatz an; bis es sich schließt, wird aus PHOTO nichts entfernt.</source>
        <translation>This window is making a picture set here; until it closes, nothing is removed from PHOTO.</translation>
    </message>
    <message numerus="yes">
        <source>Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in PHOTO neu geschrieben, mit dem Rufzeichen „%4“ und dem heutigen Datum. Was in QSOLOG an ihrer Stelle steht, wird vorher nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem Original verglichen. Logdateien neu schreiben?</source>
        <translation>
            <numerusform>The three log files in QSOLOG of %1 are written anew for the picture %2 in PHOTO, with the call sign &quot;%4&quot; and today&apos;s date. Whatever QSOLOG holds in their place is first backed up to Karte-Sicherung-… in the picture folder and checked against the card. Write new log files?</numerusform>
            <numerusform>The three log files in QSOLOG of %1 are written anew for the pictures %2 to %3 in PHOTO, with the call sign &quot;%4&quot; and today&apos;s date. Whatever QSOLOG holds in their place is first backed up to Karte-Sicherung-… in the picture folder and checked against the card. Write new log files?</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Logdateien in QSOLOG von %1 beschreiben jetzt %2 in PHOTO.</source>
        <translation>The log files in QSOLOG of %1 now describe %2 in PHOTO.</translation>
    </message>
    <message>
        <source>In QSOLOG stand vorher nichts davon.</source>
        <translation>QSOLOG held none of them before.</translation>
    </message>
    <message>
        <source>Was vorher dort stand, liegt in %1.</source>
        <translation>The earlier log files are in %1.</translation>
    </message>
    <message>
        <source>Es gibt keine Logdateien neu zu schreiben: PHOTO hält keine lückenlose Reihe von Bildern, die das Funkgerät zeigen kann, oder die Logdateien beschreiben sie schon.</source>
        <translation>There are no log files to write anew: PHOTO holds no unbroken row of pictures the radio can show, or the log files describe them already.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“. pictra --help zeigt, was PICTRA versteht.</source>
        <translation>Unknown option &quot;%1&quot;. pictra --help shows what PICTRA understands.</translation>
    </message>
    <message>
        <source>PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben.</source>
        <translation>PICTRA works in one picture folder; please name only one.</translation>
    </message>
    <message>
        <source>Das Bildverzeichnis „%1“ gibt es nicht.</source>
        <translation>The picture folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>„%1“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, in dem die Bilder liegen.</source>
        <translation>&quot;%1&quot; is a file, not a folder. Please name the picture folder that holds the pictures.</translation>
    </message>
    <message>
        <source>Das aktuelle Verzeichnis kann nicht bestimmt werden: %1. Vielleicht wurde es gelöscht; bitte PICTRA in einem vorhandenen Bildverzeichnis starten oder eines angeben.</source>
        <translation>The current folder cannot be determined: %1. Perhaps it was deleted; please start PICTRA in an existing picture folder or name one.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.</source>
        <translation>Not enough memory; the run was stopped.</translation>
    </message>
    <message>
        <source>Interner Fehler; der Lauf wurde abgebrochen.</source>
        <translation>Internal error; the run was stopped.</translation>
    </message>
    <message>
        <source>Vorspann</source>
        <translation>header</translation>
    </message>
    <message>
        <source>Bildzahl</source>
        <translation>picture count</translation>
    </message>
    <message>
        <source>nächste Nummer</source>
        <translation>next number</translation>
    </message>
    <message>
        <source>Schluss</source>
        <translation>trailer</translation>
    </message>
    <message>
        <source>Kennbyte</source>
        <translation>flag byte</translation>
    </message>
    <message>
        <source>Versatz</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>Feld ALL</source>
        <translation>field ALL</translation>
    </message>
    <message>
        <source>Gerätekennung</source>
        <translation>radio id</translation>
    </message>
    <message>
        <source>Rufzeichen</source>
        <translation>call sign</translation>
    </message>
    <message>
        <source>Leerzeichen</source>
        <translation>spaces</translation>
    </message>
    <message>
        <source>Zeitstempel</source>
        <translation>time stamps</translation>
    </message>
    <message>
        <source>Zeittext</source>
        <translation>time text</translation>
    </message>
    <message>
        <source>Kennbytes</source>
        <translation>flag bytes</translation>
    </message>
    <message>
        <source>Bildname</source>
        <translation>picture name</translation>
    </message>
    <message>
        <source>Füllbytes</source>
        <translation>fill bytes</translation>
    </message>
    <message>
        <source>Schlussfeld</source>
        <translation>final field</translation>
    </message>
    <message numerus="yes">
        <source>Die %n Logdateien dieser Zusammenstellung aus QSOLOG wurden nach %1 gesichert.</source>
        <translation>
            <numerusform>The log file of that set in QSOLOG was saved to %1.</numerusform>
            <numerusform>The %n log files of that set in QSOLOG were saved to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n von %1 Einträgen nennen kein Bild</source>
        <translation>
            <numerusform>%n of %1 entries names no picture</numerusform>
            <numerusform>%n of %1 entries name no picture</numerusform>
        </translation>
    </message>
    <message>
        <source>Eintrag %1 nennt kein Bild: Bytes 84–99 (Bildname) sind „%2“</source>
        <translation>entry %1 names no picture: bytes 84–99 (picture name) are &quot;%2&quot;</translation>
    </message>
    <message numerus="yes">
        <source>sie nennt %n Bilder, %1 und %2 aber beschreiben %3, so viele, wie PHOTO hält</source>
        <translation>
            <numerusform>it names %n picture, but %1 and %2 describe %3, as many as PHOTO holds</numerusform>
            <numerusform>it names %n pictures, but %1 and %2 describe %3, as many as PHOTO holds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder behalten ihren Eintrag mit Rufzeichen, Empfänger, Gerätekennung und Zeit</source>
        <translation>
            <numerusform>%n picture keeps its entry with call sign, addressee, radio ID and time</numerusform>
            <numerusform>%n pictures keep their entries with call sign, addressee, radio ID and time</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen „%1“ und dem heutigen Datum</source>
        <translation>
            <numerusform>%n picture without a readable entry gets a new one with the call sign &quot;%1&quot; and today&apos;s date</numerusform>
            <numerusform>%n pictures without a readable entry get new ones with the call sign &quot;%1&quot; and today&apos;s date</numerusform>
        </translation>
    </message>
    <message>
        <source>Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in PHOTO neu geschrieben: %4. Was in QSOLOG an ihrer Stelle steht, wird vorher nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem Original verglichen. Logdateien neu schreiben?</source>
        <translation>The three log files in QSOLOG of %1 will be written anew for the pictures %2 to %3 in PHOTO: %4. Whatever stands in their place in QSOLOG is first backed up into Karte-Sicherung-… in the picture folder and compared with the original. Write the log files anew?</translation>
    </message>
    <message>
        <source>;</source>
        <translation>,</translation>
    </message>
    <message>
        <source>%3.%2.%1</source>
        <translation>%1-%2-%3</translation>
    </message>
    <message>
        <source>Nr. auf der Karte|Datei|Rufzeichen|Empfänger|Gerätekennung|Datum|Zeit|Name auf der Karte|Bytes</source>
        <translation>No. on the card|File|Call sign|Addressee|Radio ID|Date|Time|Name on the card|Bytes</translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder der Karte %1 wurden nach %2 kopiert und Byte für Byte mit der Karte verglichen; Bilder.csv daneben nennt Absender und Zeit.</source>
        <translation>
            <numerusform>%n picture of the card %1 was copied into %2 and compared with the card byte for byte; Bilder.csv beside it names sender and time.</numerusform>
            <numerusform>%n pictures of the card %1 were copied into %2 and compared with the card byte for byte; Bilder.csv beside them names sender and time.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder lagen mit denselben Bytes schon in einem früheren Karte-Bilder-… und wurden nicht noch einmal kopiert.</source>
        <translation>
            <numerusform>%n picture was in an earlier Karte-Bilder-… with the same bytes already and was not copied again.</numerusform>
            <numerusform>%n pictures were in an earlier Karte-Bilder-… with the same bytes already and were not copied again.</numerusform>
        </translation>
    </message>
    <message>
        <source>Von der Karte %1 kam kein neues Bild; kein Ordner wurde angelegt.</source>
        <translation>No new picture came from the card %1; no folder was made.</translation>
    </message>
    <message numerus="yes">
        <source>%n Einträge in PHOTO wurden ausgelassen:</source>
        <translation>
            <numerusform>%n entry in PHOTO was left out:</numerusform>
            <numerusform>%n entries in PHOTO were left out:</numerusform>
        </translation>
    </message>
    <message>
        <source>In PHOTO der Karte %1 steht kein Bild, das das Funkgerät zeigen kann.</source>
        <translation>The PHOTO folder of the card %1 holds no picture the radio can show.</translation>
    </message>
    <message>
        <source>Der unvollständige Ordner %1 wurde wieder entfernt.</source>
        <translation>The incomplete folder %1 was removed again.</translation>
    </message>
    <message>
        <source>%1 weitere</source>
        <translation>%1 more</translation>
    </message>
    <message numerus="yes">
        <source>Auf der Karte %1 stehen %n Bilder, die von anderen Stationen empfangen wurden: %2. Erst Bilder holen? Sie werden nach Karte-Bilder-… im Bildverzeichnis kopiert, benannt nach Absender und Zeit; die Karte bleibt dabei, wie sie ist.</source>
        <translation>
            <numerusform>The card %1 holds %n picture received from another station: %2. Fetch the pictures first? It is copied into Karte-Bilder-… in the picture folder, named by sender and time; the card stays as it is.</numerusform>
            <numerusform>The card %1 holds %n pictures received from other stations: %2. Fetch the pictures first? They are copied into Karte-Bilder-… in the picture folder, named by sender and time; the card stays as it is.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Von anderen Stationen empfangen: %n Bilder auf der Karte, von %1. Die Sicherung nennt in Bilder.csv, von wem jedes ist.</source>
        <translation>
            <numerusform>Received from another station: %n picture on the card, from %1. The backup&apos;s Bilder.csv says whose it is.</numerusform>
            <numerusform>Received from other stations: %n pictures on the card, from %1. The backup&apos;s Bilder.csv says whose each one is.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. „Logdateien neu schreiben“ schreibt sie für diese Bilder neu: %3.</source>
        <translation>The log files do not match the pictures %1 to %2 in PHOTO. &quot;Write new log files&quot; writes them anew for these pictures: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen oben links und dem heutigen Datum</source>
        <translation>
            <numerusform>%n picture without a readable entry gets a new one with the call sign at the top left and today&apos;s date</numerusform>
            <numerusform>%n pictures without a readable entry get new ones with the call sign at the top left and today&apos;s date</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Karte %1 ist das Bildverzeichnis selbst. Ein Lauf ohne „Auf SD-Karte schreiben:“ schreibt den Satz unmittelbar auf diese Karte, und „Bildverzeichnis prüfen“ prüft sie; sonst bitte eine andere Karte wählen.</source>
        <translation>The card %1 is the picture folder itself. A run without “Write to SD card:” writes the set straight onto this card, and “Check picture folder” checks it; otherwise please choose another card.</translation>
    </message>
    <message>
        <source>%1 ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung oder ein Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts durch einen Verweis und hat nichts verändert. Bitte den Verweis entfernen oder umbenennen (sein Ziel bleibt, wie es ist); dann legt PICTRA an seiner Stelle ein eigenes Verzeichnis an.</source>
        <translation>%1 is a link to another place (a symbolic link or a junction). PICTRA writes, deletes and moves nothing through a link and has changed nothing. Please remove or rename the link (its target stays as it is); PICTRA then makes a folder of its own in its place.</translation>
    </message>
    <message>
        <source>die Datei ist ein Verweis auf eine andere Datei; PICTRA schreibt nicht durch einen Verweis und ersetzt ihn auch nicht. Bitte den Verweis durch eine Kopie seines Ziels ersetzen</source>
        <translation>the file is a link to another file; PICTRA neither writes through a link nor replaces it. Please replace the link with a copy of its target</translation>
    </message>
    <message>
        <source>%1 ist keine Datei, sondern %2, und wird nicht übernommen.</source>
        <translation>%1 is no file but %2 and is not taken.</translation>
    </message>
    <message numerus="yes">
        <source>In QSOLOG standen %n Einträge; sie wurden nach %1 gesichert, bevor der neue Satz die Logdateien darin ersetzt.</source>
        <translation>
            <numerusform>QSOLOG held %n entry; it was saved to %1 before the new set replaces the log files in it.</numerusform>
            <numerusform>QSOLOG held %n entries; they were saved to %1 before the new set replaces the log files in it.</numerusform>
        </translation>
    </message>
    <message>
        <source>An der Stelle des Verzeichnisses %1 steht %2. Bitte es umbenennen oder an einen anderen Ort verschieben; dann legt PICTRA das Verzeichnis an.</source>
        <translation>Where the folder %1 belongs stands %2. Please rename it or move it elsewhere; PICTRA then makes the folder.</translation>
    </message>
    <message>
        <source>An der Stelle der Logdatei %1 steht %2. Bitte es umbenennen oder an einen anderen Ort verschieben; dann schreibt PICTRA die Logdatei dort.</source>
        <translation>Where the log file %1 belongs stands %2. Please rename it or move it elsewhere; PICTRA then writes the log file there.</translation>
    </message>
    <message>
        <source>PICTRA hat noch nichts verändert.</source>
        <translation>PICTRA has not changed anything yet.</translation>
    </message>
    <message>
        <source>Im Bildverzeichnis %1 ist zu wenig Platz für die Sicherung: %2 Bytes werden gebraucht, %3 sind frei.</source>
        <translation>The picture folder %1 has too little room for the backup: %2 bytes are needed, %3 are free.</translation>
    </message>
    <message numerus="yes">
        <source>%n Einträge an der Stelle von PHOTO oder QSOLOG</source>
        <translation>
            <numerusform>%n entry in the place of PHOTO or QSOLOG</numerusform>
            <numerusform>%n entries in the place of PHOTO or QSOLOG</numerusform>
        </translation>
    </message>
    <message>
        <source>Auf der Karte %1 hat sich seit der Frage etwas geändert; auf ihr wurde noch nichts verändert.</source>
        <translation>Something on the card %1 has changed since the question; nothing on it has been changed yet.</translation>
    </message>
    <message numerus="yes">
        <source>Die %n Bilder des Satzes stehen schon in PHOTO; es fehlen noch die Logdateien in QSOLOG. Sobald die Ursache behoben ist, setzt die rechte Maustaste über der Liste den Lauf fort.</source>
        <translation>
            <numerusform>The set&apos;s picture is in PHOTO already; the log files in QSOLOG are still missing. Once the cause is mended, the right mouse button over the list goes on with the run.</numerusform>
            <numerusform>The set&apos;s %n pictures are in PHOTO already; the log files in QSOLOG are still missing. Once the cause is mended, the right mouse button over the list goes on with the run.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so nicht auf der Karte %1 steht. Markiert: %2. Ja: der vollständige Satz kommt jetzt auf die Karte; die markierten Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, und das Fenster bleibt für sie offen. Nein: der vollständige Satz wird nach PHOTO-Sicherung-… gelegt, und die markierten Bilder bilden den neuen Satz.</source>
        <translation>
            <numerusform>PHOTO and QSOLOG hold a complete set of %n picture that the card %1 does not hold as it is. Marked: %2. Yes: the complete set goes onto the card now; the marked pictures are not used for it, stay in the folder, and the window stays open for them. No: the complete set is put into PHOTO-Sicherung-…, and the marked pictures make the new set.</numerusform>
            <numerusform>PHOTO and QSOLOG hold a complete set of %n pictures that the card %1 does not hold as it is. Marked: %2. Yes: the complete set goes onto the card now; the marked pictures are not used for it, stay in the folder, and the window stays open for them. No: the complete set is put into PHOTO-Sicherung-…, and the marked pictures make the new set.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.%2</source>
        <translation>%1,%2</translation>
    </message>
    <message>
        <source>Aufruf: pictra [--ordner-waehlen] [BILDVERZEICHNIS]

PICTRA legt bis zu 30 Bilder für das Funkgerät nach PHOTO und schreibt die Logdateien
nach QSOLOG, beides im Bildverzeichnis.

  BILDVERZEICHNIS    in diesem Verzeichnis arbeiten
  --ordner-waehlen   ohne BILDVERZEICHNIS: erst nach dem Verzeichnis fragen
  -h, --help         diese Hilfe zeigen
  --version          die Version zeigen

Ohne Argumente arbeitet PICTRA im aktuellen Verzeichnis.
</source>
        <translation>Usage: pictra [--ordner-waehlen] [PICTURE_FOLDER]

PICTRA moves up to 30 pictures for the radio into PHOTO and writes the log files
into QSOLOG, both in the picture folder.

  PICTURE_FOLDER     work in this folder
  --ordner-waehlen   without PICTURE_FOLDER: ask for the folder first
  -h, --help         show this help
  --version          show the version

Without arguments PICTRA works in the current folder.
</translation>
    </message>
    <message>
        <source>Die Bilder dieses Satzes stehen in PHOTO. Was an der Stelle von PHOTO, QSOLOG oder den Logdateien steht, bitte von Hand umbenennen oder verschieben; danach setzt die rechte Maustaste über der Liste den Lauf fort und schreibt die Logdateien.</source>
        <translation>The pictures of this set are in PHOTO. Please rename or move by hand whatever stands in the place of PHOTO, QSOLOG or the log files; the right mouse button over the list then goes on with the run and writes the log files.</translation>
    </message>
    <message>
        <source>Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer Bildersatz: Bilder markieren und die rechte Maustaste über der Liste loslassen.</source>
        <translation>Entries without a picture and log files that do not match are mended only by a new picture set: mark pictures and release the right mouse button over the list.</translation>
    </message>
    <message>
        <source>Bild %1 nicht verkleinert</source>
        <translation>Picture %1 not shrunk</translation>
    </message>
    <message>
        <source>die Bilddaten sind beschädigt: %1</source>
        <translation>the picture data are damaged: %1</translation>
    </message>
    <message>
        <source>%1 überzählige Bytes vor der Markierung 0x%2</source>
        <translation>%1 extraneous bytes before marker 0x%2</translation>
    </message>
    <message>
        <source>ein Abschnitt der Bilddaten endet vorzeitig</source>
        <translation>a segment of the picture data ends prematurely</translation>
    </message>
    <message>
        <source>die Datei endet vor dem Bild</source>
        <translation>the file ends before the picture</translation>
    </message>
    <message>
        <source>die Bilddaten enthalten einen ungültigen Code</source>
        <translation>the picture data hold an invalid code</translation>
    </message>
    <message>
        <source>Markierung 0x%1 steht, wo die Wiederaufsetzmarke RST%2 fehlt</source>
        <translation>marker 0x%1 stands where restart marker RST%2 is missing</translation>
    </message>
    <message>
        <source>die Durchgänge der Bilddaten passen nicht zusammen</source>
        <translation>the scans of the picture data do not fit together</translation>
    </message>
    <message>
        <source>das Bild ist %1 × %2 Pixel groß, %3 Megapixel; PICTRA nimmt Bilder bis %4 Megapixel an</source>
        <translation>the picture is %1 × %2 pixels, %3 megapixels; PICTRA takes pictures of up to %4 megapixels</translation>
    </message>
    <message>
        <source>das Bild mit %1 × %2 Pixeln bräuchte zum Entschlüsseln %3 MB Speicher; PICTRA nimmt dafür höchstens %4 MB</source>
        <translation>the picture of %1 × %2 pixels would need %3 MB of memory to decode; PICTRA uses at most %4 MB for that</translation>
    </message>
    <message>
        <source>Diese Reste abgebrochener Schreibvorgänge haben denselben Inhalt wie die Datei, zu der sie gehören:%1
Nach einem Stromausfall auf einem FAT-Laufwerk können beide dieselben Daten belegen; wer die eine löscht, gibt die Daten der anderen frei. PICTRA hat sie daher nicht gelöscht, sondern nach %2 verschoben. Löschen Sie dieses Verzeichnis erst, wenn eine Prüfung des Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr findet.</source>
        <translation>These remains of interrupted writes hold the same content as the file they belong to:%1
After a power cut on a FAT drive both can occupy the same data; deleting one frees the data of the other. PICTRA has therefore not deleted them but moved them to %2. Delete this folder only once a check of the drive (chkdsk on Windows, fsck.fat on Linux) finds no more errors.</translation>
    </message>
    <message>
        <source>Diese Reste abgebrochener Schreibvorgänge haben denselben Inhalt wie die Datei, zu der sie gehören:%1
Nach einem Stromausfall auf einem FAT-Laufwerk können beide dieselben Daten belegen; wer die eine löscht, gibt die Daten der anderen frei. PICTRA hat sie daher nicht gelöscht und konnte sie nicht verschieben (%2). Löschen Sie sie erst, wenn eine Prüfung des Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr findet.</source>
        <translation>These remains of interrupted writes hold the same content as the file they belong to:%1
After a power cut on a FAT drive both can occupy the same data; deleting one frees the data of the other. PICTRA has therefore not deleted them and could not move them (%2). Delete them only once a check of the drive (chkdsk on Windows, fsck.fat on Linux) finds no more errors.</translation>
    </message>
    <message>
        <source>Ein Lauf wurde unterbrochen, während er ein früheres Bildverzeichnis beiseitelegte. Die Sicherung ist jetzt vervollständigt, mit dem Original verglichen und heißt %1; was sie aus PHOTO hält, ist dort entfernt, wie der Lauf es vorhatte.</source>
        <translation>A run was interrupted while it set an earlier picture folder aside. The backup is now complete, compared with the original and named %1; what it holds from PHOTO has been removed there, as the run intended.</translation>
    </message>
    <message>
        <source>%1 ist eine unvollständige Sicherung: ein Lauf wurde unterbrochen, während er sie schrieb. %2</source>
        <translation>%1 is an incomplete backup: a run was interrupted while writing it. %2</translation>
    </message>
    <message>
        <source>Neben ihr steht schon %1, wohl dieselbe Sicherung nach einem unterbrochenen Umbenennen; auf einem FAT-Laufwerk können beide dieselben Daten belegen. PICTRA lässt beide stehen: löschen Sie die unvollständige erst, wenn eine Prüfung des Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr findet.</source>
        <translation>Beside it stands %1 already, probably the same backup after an interrupted rename; on a FAT drive both can occupy the same data. PICTRA leaves both: delete the incomplete one only once a check of the drive (chkdsk on Windows, fsck.fat on Linux) finds no more errors.</translation>
    </message>
    <message>
        <source>Der Lauf hat auf der Karte noch nichts verändert, denn das geschieht erst, wenn die Sicherung vollständig ist: die Karte hält noch alles. Stellen Sie nichts aus dieser Sicherung wieder her; sie kann gelöscht werden.</source>
        <translation>The run had not changed anything on the card yet, as that happens only once the backup is complete: the card still holds everything. Restore nothing from this backup; it can be deleted.</translation>
    </message>
    <message>
        <source>Sie lässt sich nicht vervollständigen, denn %1 hält nicht mehr, was sie sichern sollte. Stellen Sie nichts daraus als vollständig wieder her.</source>
        <translation>It cannot be completed, as %1 no longer holds what it was to back up. Restore nothing from it as complete.</translation>
    </message>
    <message>
        <source>%1 ist der Rest eines abgebrochenen Schreibens mit demselben Inhalt wie %2. Nach einem Stromausfall auf einem FAT-Laufwerk können beide dieselben Daten belegen; wer den Rest löscht, gibt die Daten von %2 frei. PICTRA entfernt ihn daher nicht: erst eine Prüfung des Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) trennt die beiden, danach kann er weg.</source>
        <translation>%1 is the remains of an interrupted write with the same content as %2. After a power cut on a FAT drive both can occupy the same data; deleting the remains frees the data of %2. PICTRA therefore does not remove it: only a check of the drive (chkdsk on Windows, fsck.fat on Linux) separates the two; after that it can go.</translation>
    </message>
    <message>
        <source>Ein Lauf wurde unterbrochen, während er die Logdateien eines früheren Satzes sicherte. Die Sicherung ist jetzt vervollständigt, mit QSOLOG verglichen und heißt %1.</source>
        <translation>A run was interrupted while it saved the log files of an earlier set. The backup is now complete, compared with QSOLOG, and named %1.</translation>
    </message>
</context>
<context>
    <name>pictra::CardCheckDialog</name>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>in Ordnung</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>Verzeichnis</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Verweis</source>
        <translation>link</translation>
    </message>
    <message>
        <source>FIFO</source>
        <translation>FIFO</translation>
    </message>
    <message>
        <source>Sonderdatei</source>
        <translation>special file</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Karte prüfen</source>
        <translation>Check card</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Rufzeichen</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Datum und Zeit</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Befund</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Bilder und Einträge</source>
        <translation>Pictures and entries</translation>
    </message>
    <message>
        <source>&amp;Befunde:</source>
        <translation>&amp;Findings:</translation>
    </message>
    <message>
        <source>Befunde</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Was das Funkgerät auf dieser Karte nicht lesen kann</source>
        <translation>What the radio cannot read on this card</translation>
    </message>
    <message>
        <source>&amp;Altdateien sichern und entfernen</source>
        <translation>&amp;Back up and remove stale files</translation>
    </message>
    <message>
        <source>&amp;Logdateien neu schreiben</source>
        <translation>Write new &amp;log files</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Einträge in %1</source>
        <translation>entries in %1</translation>
    </message>
    <message>
        <source>Einträge</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>Bildverzeichnis prüfen</source>
        <translation>Check picture folder</translation>
    </message>
    <message>
        <source>Je Zeile ein Eintrag der Logdateien oder eine andere Datei: Nummer, Bild, Rufzeichen, Datum und Zeit, Größe und was das Funkgerät daraus macht. Links- und Rechtspfeil gehen durch die Spalten</source>
        <translation>One row per entry of the log files or other file: number, picture, call sign, date and time, size and what the radio makes of it. Left and Right arrows move through the columns</translation>
    </message>
    <message>
        <source>Was das Funkgerät in diesem Bildverzeichnis nicht lesen kann</source>
        <translation>What the radio cannot read in this picture folder</translation>
    </message>
    <message>
        <source>Was das Funkgerät stört, in eine geprüfte Sicherung verschieben</source>
        <translation>Move what disturbs the radio into a verified backup</translation>
    </message>
    <message>
        <source>Nicht nötig: hier steht nichts, was diese Hilfe entfernen könnte</source>
        <translation>Not needed: nothing stands here that this would remove</translation>
    </message>
    <message>
        <source>Neue Logdateien für die Bilder in PHOTO schreiben</source>
        <translation>Write new log files for the pictures in PHOTO</translation>
    </message>
    <message>
        <source>Nicht möglich: neue Logdateien heilen diesen Bildersatz nicht</source>
        <translation>Not possible: new log files do not mend this picture set</translation>
    </message>
    <message>
        <source>an %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <source>Gerätekennung %1</source>
        <translation>radio ID %1</translation>
    </message>
    <message>
        <source>von einer anderen Station empfangen</source>
        <translation>received from another station</translation>
    </message>
    <message>
        <source>anders geschrieben, als PICTRA es schreibt</source>
        <translation>written otherwise than PICTRA writes it</translation>
    </message>
    <message>
        <source>; das ist kein Fehler</source>
        <translation>; this is no fault</translation>
    </message>
    <message>
        <source>Bilder &amp;holen</source>
        <translation>Fetc&amp;h pictures</translation>
    </message>
    <message>
        <source>Die Bilder aus PHOTO nach Karte-Bilder-… im Bildverzeichnis kopieren, benannt nach Absender und Zeit; die Karte bleibt, wie sie ist</source>
        <translation>Copy the pictures of PHOTO into Karte-Bilder-… in the picture folder, named by sender and time; the card stays as it is</translation>
    </message>
    <message>
        <source>%1 – unvollständig: %2 von %3 Einträgen in PHOTO geprüft</source>
        <translation>%1 – incomplete: %2 of %3 entries in PHOTO checked</translation>
    </message>
    <message>
        <source>Die Prüfung wurde angehalten. Die Liste zeigt nur, was bis dahin gelesen war, und ein Bild, das sie als fehlend nennt, kann unter den übrigen Einträgen stehen. Abhilfe bietet erst eine vollständige Prüfung an.</source>
        <translation>The check was stopped. The list shows only what had been read by then, and a picture it names as missing may be among the other entries. Only a complete check offers a remedy.</translation>
    </message>
    <message>
        <source>Nicht möglich: hier steht kein PHOTO</source>
        <translation>Not possible: there is no PHOTO here</translation>
    </message>
</context>
<context>
    <name>pictra::CardChoice</name>
    <message>
        <source>Verzeichnis wählen …</source>
        <translation>Choose folder …</translation>
    </message>
    <message>
        <source>%1 GB frei</source>
        <translation>%1 GB free</translation>
    </message>
    <message>
        <source>%1 MB frei</source>
        <translation>%1 MB free</translation>
    </message>
    <message>
        <source>SD-Karte wählen</source>
        <translation>Choose SD card</translation>
    </message>
    <message>
        <source>%1 – antwortet nicht</source>
        <translation>%1 – not answering</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>pictra::FolderChoice</name>
    <message>
        <source>Bildverzeichnis für PICTRA wählen</source>
        <translation>Choose the picture folder for PICTRA</translation>
    </message>
</context>
<context>
    <name>pictra::MessageBoxes</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>pictra::StoppedWork</name>
    <message>
        <source>Angehalten, bevor ein Bild verschoben wurde. Die markierten Bilder stehen unverändert im Bildverzeichnis; die rechte Maustaste startet den Lauf neu.</source>
        <translation>Stopped before any picture was moved. The marked pictures are unchanged in the picture directory; the right mouse button starts the run again.</translation>
    </message>
    <message>
        <source>Angehalten: 1 Bild dieses Laufs steht in PHOTO.</source>
        <translation>Stopped: 1 picture of this run is in PHOTO.</translation>
    </message>
    <message>
        <source>Angehalten: %1 Bilder dieses Laufs stehen in PHOTO.</source>
        <translation>Stopped: %1 pictures of this run are in PHOTO.</translation>
    </message>
    <message>
        <source>Der Satz dort ist noch unfertig (%1 von höchstens 30 Bildern, noch ohne Logdateien); der nächste Lauf setzt ihn fort, auch nach einem Neustart von PICTRA. Die übrigen markierten Bilder sind unverändert.</source>
        <translation>The set there is not finished yet (%1 of at most 30 pictures, no log files yet); the next run continues it, also after PICTRA is started again. The other marked pictures are unchanged.</translation>
    </message>
    <message>
        <source>Der Satz in PHOTO und QSOLOG ist vollständig; die rechte Maustaste schreibt ihn auf die Karte.</source>
        <translation>The set in PHOTO and QSOLOG is complete; the right mouse button writes it onto the card.</translation>
    </message>
    <message>
        <source>Angehalten: Die unvollständige Sicherung wurde entfernt; nichts wurde verschoben.</source>
        <translation>Stopped: the incomplete backup was removed; nothing was moved.</translation>
    </message>
    <message>
        <source>Angehalten, bevor etwas geändert wurde.</source>
        <translation>Stopped before anything was changed.</translation>
    </message>
    <message>
        <source>Angehalten.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>Angehalten: Die Karte ist unverändert; eine begonnene Sicherung wurde wieder entfernt.</source>
        <translation>Stopped: the card is unchanged; a backup begun was removed again.</translation>
    </message>
    <message>
        <source>Angehalten, bevor ein Bild verschoben wurde: Die begonnene Sicherung des früheren Satzes wurde wieder entfernt; PHOTO und QSOLOG sind unverändert.</source>
        <translation>Stopped before a picture was moved: the backup of the earlier set that had begun was removed again; PHOTO and QSOLOG are unchanged.</translation>
    </message>
    <message>
        <source>Die markierten Bilder stehen unverändert im Bildverzeichnis; die rechte Maustaste startet den Lauf neu und legt den früheren Satz dann beiseite.</source>
        <translation>The marked pictures stand unchanged in the picture directory; the right mouse button starts the run again and then sets the earlier set aside.</translation>
    </message>
    <message>
        <source>Angehalten, bevor ein Bild geholt wurde. Die Karte ist unverändert.</source>
        <translation>Stopped before a picture was fetched. The card is unchanged.</translation>
    </message>
    <message>
        <source>Angehalten: %1 von %2 Bildern wurden geholt, verglichen und stehen im Ordner Karte-Bilder-… des Startverzeichnisses, mit Bilder.csv. Die Karte ist unverändert; ein weiteres „Bilder holen“ holt die übrigen.</source>
        <translation>Stopped: %1 of %2 pictures were fetched, compared, and stand in the folder Karte-Bilder-… of the start directory, with Bilder.csv. The card is unchanged; another “Fetch pictures” fetches the others.</translation>
    </message>
    <message>
        <source>Angehalten: Die unvollständige Sicherung wurde entfernt; nichts wurde ersetzt. Die Logdateien der Karte sind unverändert.</source>
        <translation>Stopped: the incomplete backup was removed; nothing was replaced. The card&apos;s log files are unchanged.</translation>
    </message>
</context>
<context>
    <name>pictra::TFileListBox</name>
    <message>
        <source>%1, markiert</source>
        <translation>%1, marked</translation>
    </message>
</context>
<context>
    <name>pictra::TForm1</name>
    <message>
        <source>PICTRA ist Freeware und darf kostenlos benutzt und weitergegeben werden.
Die Benutzung geschieht auf eigene Gefahr; jede Haftung für Schäden, auch für verlorene Bilder, ist ausgeschlossen.</source>
        <translation>PICTRA is freeware and may be used and passed on free of charge.
You use it at your own risk; any liability for damage, lost pictures included, is excluded.</translation>
    </message>
    <message numerus="yes">
        <source>%1 Bilder, davon %2 Markiert</source>
        <translation>
            <numerusform>%1 picture, %2 marked</numerusform>
            <numerusform>%1 pictures, %2 marked</numerusform>
        </translation>
    </message>
    <message>
        <source>Auf SD-Karte schreiben:</source>
        <translation>Write to SD card:</translation>
    </message>
    <message>
        <source>&amp;Bildverzeichnis prüfen</source>
        <translation>Check picture &amp;folder</translation>
    </message>
    <message>
        <source>&amp;Prüfen</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Zu große Bilder verkleinern</source>
        <translation>Shrink pictures that are too large</translation>
    </message>
    <message>
        <source>Rufzeichen</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Das Rufzeichen, das in die Logdateien geschrieben wird; höchstens 10 Zeichen</source>
        <translation>The call sign written into the log files; at most 10 characters</translation>
    </message>
    <message>
        <source>Bilder und Markierungen</source>
        <translation>Pictures and marks</translation>
    </message>
    <message>
        <source>Bilder im Bildverzeichnis</source>
        <translation>Pictures in the picture folder</translation>
    </message>
    <message>
        <source>Hilfe und Fortschritt</source>
        <translation>Help and progress</translation>
    </message>
    <message>
        <source>Bilder, die für das Funkgerät zu groß sind, verkleinert übernehmen; das Original bleibt</source>
        <translation>Take pictures too large for the radio shrunk; the original stays</translation>
    </message>
    <message>
        <source>Auf SD-Karte schreiben</source>
        <translation>Write to SD card</translation>
    </message>
    <message>
        <source>Den Bildersatz auch auf die daneben gewählte Karte schreiben; was dort stand, wird vorher gesichert</source>
        <translation>Write the picture set to the card chosen beside it as well; what stood there is backed up first</translation>
    </message>
    <message>
        <source>SD-Karte</source>
        <translation>SD card</translation>
    </message>
    <message>
        <source>PHOTO und QSOLOG in %1 so prüfen, wie das Funkgerät sie liest</source>
        <translation>Check PHOTO and QSOLOG in %1 as the radio reads them</translation>
    </message>
    <message>
        <source>Die gewählte Karte so prüfen, wie das Funkgerät sie liest</source>
        <translation>Check the chosen card as the radio reads it</translation>
    </message>
    <message>
        <source>Karte prüfen</source>
        <translation>Check card</translation>
    </message>
    <message>
        <source>Vor Programmstart die in Frage kommenden Bilder mit PICTRA.exe in ein gemeinsames Verzeichnis
kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.
Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus markieren, dann im gleichen
Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach &quot;PHOTO&quot; verschoben,
QSOLOG-Dateien nach QSOLOG. Nach Loslassen der rechten Maustaste über der Liste tut PICTRA seine Arbeit und beendet sich.
Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte kopiert werden.
3 vorhandene Dateien müssen überschrieben werden.
Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen und bringt nur eine Fehlermeldung.</source>
        <translation>Before the program starts, copy the pictures in question together with PICTRA.exe into a common
folder. The folder PHOTO on the SD card should be empty.
At program start the call sign can be changed. Mark all pictures with the mouse, then in the same
window press the right mouse button. The pictures are moved under new names into &quot;PHOTO&quot;,
the QSOLOG files into QSOLOG. After the right mouse button is released over the list, PICTRA does its work and closes.
The folders PHOTO and QSOLOG must be copied into the root folder of the SD card.
3 existing files must be overwritten.
Please leave no stale files on the SD card. PICTRA tries to read them too and shows only an error message.</translation>
    </message>
    <message>
        <source>Vor Programmstart die in Frage kommenden Bilder in ein gemeinsames Verzeichnis
kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.
Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus markieren, dann im gleichen
Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach &quot;PHOTO&quot; verschoben,
QSOLOG-Dateien nach QSOLOG. Nach Loslassen der rechten Maustaste über der Liste tut PICTRA seine Arbeit und beendet sich.
Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte kopiert werden.
3 vorhandene Dateien müssen überschrieben werden.
Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen und bringt nur eine Fehlermeldung.</source>
        <translation>Before the program starts, copy the pictures in question into a common
folder. The folder PHOTO on the SD card should be empty.
At program start the call sign can be changed. Mark all pictures with the mouse, then in the same
window press the right mouse button. The pictures are moved under new names into &quot;PHOTO&quot;,
the QSOLOG files into QSOLOG. After the right mouse button is released over the list, PICTRA does its work and closes.
The folders PHOTO and QSOLOG must be copied into the root folder of the SD card.
3 existing files must be overwritten.
Please leave no stale files on the SD card. PICTRA tries to read them too and shows only an error message.</translation>
    </message>
    <message>
        <source>Wie viele Bilder die Liste hat und wie viele davon markiert sind</source>
        <translation>How many pictures the list has and how many of them are marked</translation>
    </message>
    <message>
        <source>Bis zu 30 Bilder markieren, dann die rechte Maustaste über der Liste loslassen oder die Kontextmenü-Taste drücken: die markierten Bilder kommen nach PHOTO. Pfeiltasten allein markieren nur das nächste Bild; Strg+Pfeiltasten gehen weiter, ohne Markierungen zu ändern, Strg+Leertaste markiert oder löst die Markierung, Strg+A markiert alle</source>
        <translation>Mark up to 30 pictures, then release the right mouse button over the list or press the context menu key: the marked pictures go into PHOTO. Arrow keys alone mark only the next picture; Ctrl+arrow keys move on without changing the marks, Ctrl+Space marks or unmarks, Ctrl+A marks all</translation>
    </message>
    <message>
        <source>Was PICTRA tut und wie; während eines Laufs die neuen Namen der Bilder</source>
        <translation>What PICTRA does and how; during a run the pictures&apos; new names</translation>
    </message>
    <message>
        <source>Die Karte, auf die der Bildersatz geschrieben wird</source>
        <translation>The card the picture set is written to</translation>
    </message>
    <message>
        <source>SD-Karten</source>
        <translation>SD cards</translation>
    </message>
    <message>
        <source>Bilder &amp;holen</source>
        <translation>Fetc&amp;h pictures</translation>
    </message>
    <message>
        <source>Die Bilder der gewählten Karte nach Karte-Bilder-… im Bildverzeichnis kopieren, benannt nach Absender und Zeit; die Karte bleibt, wie sie ist</source>
        <translation>Copy the pictures of the chosen card into Karte-Bilder-… in the picture folder, named by sender and time; the card stays as it is</translation>
    </message>
    <message>
        <source>PICTRA arbeitet noch und kann jetzt nicht beendet werden. „Abbrechen“ (Esc) hält an der nächsten Stelle an, an der nichts verloren geht; dann lässt sich das Fenster schließen.</source>
        <translation>PICTRA is still working and cannot be closed now. “Cancel” (Esc) stops at the next point where nothing is lost; then the window can be closed.</translation>
    </message>
</context>
<context>
    <name>pictra::WorkProgress</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>An der nächsten Stelle anhalten, an der nichts verloren geht (Esc)</source>
        <translation>Stop at the next point where nothing is lost (Esc)</translation>
    </message>
    <message>
        <source>Lese Bild %1 von %2</source>
        <translation>Reading picture %1 of %2</translation>
    </message>
    <message>
        <source>Verschiebe Bild %1 von %2 nach PHOTO</source>
        <translation>Moving picture %1 of %2 into PHOTO</translation>
    </message>
    <message>
        <source>Sichere die Karte: %1 von %2 Dateien</source>
        <translation>Backing up the card: %1 of %2 files</translation>
    </message>
    <message>
        <source>Sichere %1 von %2 Einträgen</source>
        <translation>Backing up %1 of %2 entries</translation>
    </message>
    <message>
        <source>Vergleiche die Sicherung: %1 von %2 Dateien</source>
        <translation>Comparing the backup: %1 of %2 files</translation>
    </message>
    <message>
        <source>Schreibe Bild %1 von %2 auf die Karte</source>
        <translation>Writing picture %1 of %2 onto the card</translation>
    </message>
    <message>
        <source>Schreibe die Logdateien auf die Karte</source>
        <translation>Writing the log files onto the card</translation>
    </message>
    <message>
        <source>Lese die Karte zurück: %1 von %2 Dateien</source>
        <translation>Reading the card back: %1 of %2 files</translation>
    </message>
    <message>
        <source>Prüfe %1 von %2 Einträgen</source>
        <translation>Checking %1 of %2 entries</translation>
    </message>
    <message>
        <source>Einen Moment bitte …</source>
        <translation>One moment, please …</translation>
    </message>
    <message>
        <source>Die Karte antwortet seit %1 s nicht.</source>
        <translation>The card has not answered for %1 s.</translation>
    </message>
    <message>
        <source>Das Laufwerk antwortet seit %1 s nicht.</source>
        <translation>The drive has not answered for %1 s.</translation>
    </message>
    <message>
        <source>PICTRA macht weiter, sobald es eine Antwort bekommt.</source>
        <translation>PICTRA goes on as soon as it answers.</translation>
    </message>
    <message>
        <source>Das lässt sich jetzt nicht abbrechen.</source>
        <translation>This cannot be stopped now.</translation>
    </message>
    <message>
        <source>Fortschritt der Arbeit</source>
        <translation>Progress of the work</translation>
    </message>
    <message>
        <source>Lege den früheren Satz beiseite: %1 von %2 Dateien</source>
        <translation>Setting the earlier set aside: %1 of %2 files</translation>
    </message>
    <message>
        <source>Hole Bilder von der Karte: %1 von %2</source>
        <translation>Fetching pictures from the card: %1 of %2</translation>
    </message>
    <message>
        <source>Sichere die Logdateien der Karte: %1 von %2 Dateien</source>
        <translation>Backing up the card&apos;s log files: %1 of %2 files</translation>
    </message>
</context>
</TS>
