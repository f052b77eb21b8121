<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Torvane PTZ Identity Camera 3.007</source>
        <translation>À propos de Torvane PTZ Identity Camera 3.007</translation>
    </message>
    <message>
        <source>Torvane PTZ Idenitity 3.006</source>
        <translation>Torvane PTZ Identity 3.006</translation>
    </message>
    <message>
        <source>Control station for the motorised identity camera</source>
        <translation>Poste de commande de la caméra d’identité motorisée</translation>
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
        <translation>Photo en vérification</translation>
    </message>
    <message>
        <source>Live picture</source>
        <translation>Image en direct</translation>
    </message>
    <message>
        <source>face centre</source>
        <translation>centre du visage</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 in place</source>
        <translation>%1 en place</translation>
    </message>
    <message>
        <source>%1 not in place</source>
        <translation>%1 pas en place</translation>
    </message>
    <message>
        <source>Framing guide: %1</source>
        <translation>Guide de cadrage : %1</translation>
    </message>
    <message>
        <source>Photograph delivered to the clipboard</source>
        <translation>Photo copiée dans le presse-papiers</translation>
    </message>
    <message>
        <source>Photograph saved as %1</source>
        <translation>Photo enregistrée sous %1</translation>
    </message>
    <message>
        <source>Photograph discarded</source>
        <translation>Photo abandonnée</translation>
    </message>
    <message>
        <source>Photograph not saved</source>
        <translation>Photo non enregistrée</translation>
    </message>
    <message>
        <source>No photograph: the camera gave no picture</source>
        <translation>Pas de photo : la caméra n’a fourni aucune image</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Conforme</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non conforme</translation>
    </message>
    <message>
        <source>No picture from the camera</source>
        <translation>Aucune image de la caméra</translation>
    </message>
    <message>
        <source>The camera&apos;s picture is back</source>
        <translation>L’image de la caméra est revenue</translation>
    </message>
</context>
<context>
    <name>AccessibleName</name>
    <message>
        <source>Step up</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Step down</source>
        <translation>Diminuer</translation>
    </message>
    <message>
        <source>Tilt up</source>
        <translation>Incliner vers le haut</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>Pivoter à gauche</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>Pivoter à droite</translation>
    </message>
    <message>
        <source>Tilt down</source>
        <translation>Incliner vers le bas</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Plus sombre</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Plus clair</translation>
    </message>
    <message>
        <source>Subject distance</source>
        <translation>Distance du sujet</translation>
    </message>
    <message>
        <source>Red correction</source>
        <translation>Correction du rouge</translation>
    </message>
    <message>
        <source>Blue correction</source>
        <translation>Correction du bleu</translation>
    </message>
    <message>
        <source>Red correction value</source>
        <translation>Valeur de correction du rouge</translation>
    </message>
    <message>
        <source>Blue correction value</source>
        <translation>Valeur de correction du bleu</translation>
    </message>
    <message>
        <source>How to set the offset</source>
        <translation>Comment définir le décalage</translation>
    </message>
</context>
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Before Capture</source>
        <translation>Avant la prise</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Après la prise</translation>
    </message>
    <message>
        <source>Zoom, Iris, Color Lock</source>
        <translation>Verrou zoom, iris, couleur</translation>
    </message>
    <message>
        <source>Lock Zoom</source>
        <translation>Verrouiller le zoom</translation>
    </message>
    <message>
        <source>Lock Iris</source>
        <translation>Verrouiller l’iris</translation>
    </message>
    <message>
        <source>Lock Color</source>
        <translation>Verrouiller la couleur</translation>
    </message>
    <message>
        <source>Store Zoom Presets</source>
        <translation>Mémoriser les zooms</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Préréglage 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Préréglage 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Préréglage 3</translation>
    </message>
    <message>
        <source>Fine Zoom Control</source>
        <translation>Zoom fin</translation>
    </message>
    <message>
        <source>User Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Law Enforcement</source>
        <translation>Forces de l’ordre</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Live Capture Speed/Quality</source>
        <translation>Direct : vitesse/qualité</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Défauts</translation>
    </message>
</context>
<context>
    <name>AutoPositionPage</name>
    <message>
        <source>Auto Position</source>
        <translation>Position auto</translation>
    </message>
    <message>
        <source>Pan/Tilt Direction</source>
        <translation>Sens pano/inclinaison</translation>
    </message>
    <message>
        <source>Tilt Reverse</source>
        <translation>Inverser inclinaison</translation>
    </message>
    <message>
        <source>Pan Reverse</source>
        <translation>Inverser panoramique</translation>
    </message>
    <message>
        <source>Set Center Offset</source>
        <translation>Décalage du centre</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>Définir</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>Décalage X</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Décalage Y</translation>
    </message>
    <message>
        <source>--------- Center Face Feature ---------- </source>
        <translation>------ Centrer un trait du visage ------ </translation>
    </message>
    <message>
        <source>1. Position cursor on face feature </source>
        <translation>1. Placer le pointeur sur le trait </translation>
    </message>
    <message>
        <source>2. Double click left mouse button  </source>
        <translation>2. Double-cliquer avec le bouton gauche  </translation>
    </message>
    <message>
        <source>3. Face feature will center to X,Y </source>
        <translation>3. Le trait se centre sur X,Y </translation>
    </message>
    <message>
        <source>--------- Move Face Feature ----------   </source>
        <translation>------ Déplacer un trait du visage ------   </translation>
    </message>
    <message>
        <source>2. Hold down left mouse button     </source>
        <translation>2. Maintenir le bouton gauche enfoncé     </translation>
    </message>
    <message>
        <source>3. Drag cursor to desired location </source>
        <translation>3. Faire glisser jusqu’à l’endroit voulu </translation>
    </message>
    <message>
        <source>4. Release left mouse button       </source>
        <translation>4. Relâcher le bouton gauche       </translation>
    </message>
    <message>
        <source>--------- Set X,Y Offsets ---------------- </source>
        <translation>------ Définir les décalages X,Y ------ </translation>
    </message>
    <message>
        <source>1. Click SetOffset button                </source>
        <translation>1. Cliquer sur « Définir »                </translation>
    </message>
    <message>
        <source>2. Move cursor to desired location  </source>
        <translation>2. Amener le pointeur à l’endroit voulu  </translation>
    </message>
    <message>
        <source>3. Click left mouse button               </source>
        <translation>3. Cliquer avec le bouton gauche               </translation>
    </message>
</context>
<context>
    <name>CDialogEnterFileName</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>Enter the name of the photograph&apos;s file.</source>
        <translation>Saisissez le nom du fichier de la photo.</translation>
    </message>
    <message>
        <source>A file name cannot contain &quot;/&quot;: type the name alone, the folder is chosen on the Capture Type page.</source>
        <translation>Un nom de fichier ne peut pas contenir « / » : saisissez le nom seul, le dossier se choisit à la page « Capture ».</translation>
    </message>
    <message>
        <source>A file name cannot start with &quot;.&quot;: such a file would be hidden.</source>
        <translation>Un nom de fichier ne peut pas commencer par « . » : le fichier serait caché.</translation>
    </message>
    <message>
        <source>The name is too long for a file: at most 251 characters.</source>
        <translation>Le nom est trop long pour un fichier : 251 caractères au plus.</translation>
    </message>
</context>
<context>
    <name>CaptureTypePage</name>
    <message>
        <source>Capture Type</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Clip Board (Twain)</source>
        <translation>Presse-papiers (Twain)</translation>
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
        <translation>Taux de compression</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Fixed File Name</source>
        <translation>Nom fixe</translation>
    </message>
    <message>
        <source>User File Name</source>
        <translation>Nom à saisir</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Dossier…</translation>
    </message>
    <message>
        <source>Fixed File Name and Path</source>
        <translation>Nom et chemin fixes</translation>
    </message>
</context>
<context>
    <name>CropPage</name>
    <message>
        <source>Crop</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>No Cropping</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Horizonal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redim.</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>Type de caméra</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <source>under %1 feet</source>
        <translation>moins de %1 pieds</translation>
    </message>
    <message>
        <source>%1 feet</source>
        <translation>%1 pieds</translation>
    </message>
    <message>
        <source>%1 foot</source>
        <translation>%1 pied</translation>
    </message>
    <message>
        <source>under %1 inches</source>
        <translation>moins de %1 pouces</translation>
    </message>
    <message>
        <source>%1 inches</source>
        <translation>%1 pouces</translation>
    </message>
    <message>
        <source>%1 in</source>
        <translation>%1 po</translation>
    </message>
</context>
<context>
    <name>FileNameDialog</name>
    <message>
        <source>Enter file Name</source>
        <translation>Saisir le nom du fichier</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>FleshTonesPage</name>
    <message>
        <source>Flesh Tones</source>
        <translation>Carnation</translation>
    </message>
    <message>
        <source>Live Picture</source>
        <translation>Image directe</translation>
    </message>
    <message>
        <source>Live Red</source>
        <translation>Rouge direct</translation>
    </message>
    <message>
        <source>Live Blue</source>
        <translation>Bleu direct</translation>
    </message>
    <message>
        <source>Live Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Flash Picture</source>
        <translation>Image au flash</translation>
    </message>
    <message>
        <source>Flash Red</source>
        <translation>Rouge flash</translation>
    </message>
    <message>
        <source>Flash Blue</source>
        <translation>Bleu flash</translation>
    </message>
    <message>
        <source>Flash Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Auto White</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Accurate</source>
        <translation>Précis</translation>
    </message>
    <message>
        <source>Flash Color Correction</source>
        <translation>Correction du flash</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Fluorescent</translation>
    </message>
    <message>
        <source>Pan/Tilt/Zoom Speed</source>
        <translation>Vitesse pano/inclinaison/zoom</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Med</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Défauts</translation>
    </message>
</context>
<context>
    <name>Framing</name>
    <message>
        <source>Framed</source>
        <translation>Cadré</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Aucun visage trouvé</translation>
    </message>
    <message>
        <source>Move the subject closer</source>
        <translation>Rapprochez la personne</translation>
    </message>
    <message>
        <source>Move the subject back</source>
        <translation>Éloignez la personne</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Looking for a face</source>
        <translation>Recherche d’un visage</translation>
    </message>
    <message>
        <source>Eyes closed</source>
        <translation>Yeux fermés</translation>
    </message>
    <message>
        <source>Turn your head slightly right</source>
        <translation>Tournez un peu la tête à droite</translation>
    </message>
    <message>
        <source>Turn your head slightly left</source>
        <translation>Tournez un peu la tête à gauche</translation>
    </message>
    <message>
        <source>Head straight, please</source>
        <translation>Tenez la tête droite, s’il vous plaît</translation>
    </message>
    <message>
        <source>Neutral expression, please</source>
        <translation>Expression neutre, s’il vous plaît</translation>
    </message>
    <message>
        <source>Glare on the glasses</source>
        <translation>Reflet sur les lunettes</translation>
    </message>
</context>
<context>
    <name>FramingGuide</name>
    <message>
        <source>crown</source>
        <translation>sommet</translation>
    </message>
    <message>
        <source>eyes</source>
        <translation>yeux</translation>
    </message>
    <message>
        <source>chin</source>
        <translation>menton</translation>
    </message>
</context>
<context>
    <name>FramingPage</name>
    <message>
        <source>Framing</source>
        <translation>Cadrage</translation>
    </message>
    <message>
        <source>Show the framing guide</source>
        <translation>Afficher le guide de cadrage</translation>
    </message>
    <message>
        <source>Head height, % of the picture&apos;s height</source>
        <translation>Hauteur de tête, % de la hauteur</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Eye line, % of the height from the bottom</source>
        <translation>Ligne des yeux, % depuis le bas</translation>
    </message>
    <message>
        <source>Face centre, +/- % of the width</source>
        <translation>Centre du visage, +/- % de la largeur</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Only save photographs that pass</source>
        <translation>N’enregistrer que les photos conformes</translation>
    </message>
    <message>
        <source>Write a quality report</source>
        <translation>Écrire un rapport de qualité</translation>
    </message>
    <message>
        <source>Page Defaults</source>
        <translation>Défauts</translation>
    </message>
    <message>
        <source>Head pose, at most either way; eyes apart, at least</source>
        <translation>Pose de la tête, au plus de chaque côté ; écart des yeux, au moins</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Inclin.</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Bascule</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Yeux</translation>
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
        <translation>Prise de vue dès que prêt</translation>
    </message>
    <message>
        <source>Give up after</source>
        <translation>Abandon après</translation>
    </message>
</context>
<context>
    <name>MainCaptureWindow</name>
    <message>
        <source>On the clipboard</source>
        <translation>Dans le presse-papiers</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Enregistrée : %1</translation>
    </message>
    <message>
        <source>Taking the photograph…</source>
        <translation>Prise de la photo…</translation>
    </message>
    <message>
        <source>Blink: taking it again</source>
        <translation>Clignement : nouvelle prise</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Flash Brightness</source>
        <translation>Luminosité flash</translation>
    </message>
    <message>
        <source>Live Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Torvane PTZ Identity Camera</source>
        <translation>Torvane PTZ Identity Camera</translation>
    </message>
    <message>
        <source>&amp;CAPTURE</source>
        <translation>&amp;PRISE DE VUE</translation>
    </message>
    <message>
        <source>Use Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Flash Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Flash On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Preview Capture</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pan/Tilt</source>
        <translation>Pano/Incl.</translation>
    </message>
    <message>
        <source>&amp;Adjust</source>
        <translation>&amp;Réglages</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Color Correction</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Zoom Control</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Preset 1</source>
        <translation>Préréglage 1</translation>
    </message>
    <message>
        <source>Preset 2</source>
        <translation>Préréglage 2</translation>
    </message>
    <message>
        <source>Preset 3</source>
        <translation>Préréglage 3</translation>
    </message>
    <message>
        <source>Manual Zoom</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>&amp;Cadrer</translation>
    </message>
    <message>
        <source>Photograph checks</source>
        <translation>Contrôles de la photo</translation>
    </message>
    <message>
        <source>This camera cannot pan: it offers no pan control</source>
        <translation>Cette caméra ne peut pas pivoter : elle n’offre aucune commande panoramique</translation>
    </message>
    <message>
        <source>This camera cannot tilt: it offers no tilt control</source>
        <translation>Cette caméra ne peut pas s’incliner : elle n’offre aucune commande d’inclinaison</translation>
    </message>
    <message>
        <source>This camera cannot zoom: it offers no zoom control</source>
        <translation>Cette caméra ne peut pas zoomer : elle n’offre aucune commande de zoom</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Save</source>
        <translation>&amp;Jeter</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Capture when &amp;ready</source>
        <translation>Prise de vue &amp;dès que prêt</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Iris is Locked, see Administrator</source>
        <translation>L’iris est verrouillé. Voir l’administrateur.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Failure to start device</source>
        <translation>Impossible de démarrer l’appareil</translation>
    </message>
    <message>
        <source>Error 0</source>
        <translation>Erreur 0</translation>
    </message>
    <message>
        <source>Error 101 in Init_Camera</source>
        <translation>Erreur 101 dans Init_Camera</translation>
    </message>
    <message>
        <source>Error 101</source>
        <translation>Erreur 101</translation>
    </message>
    <message>
        <source>Auto Focus Off</source>
        <translation>Mise au point auto désactivée</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DÉSACTIVÉ</translation>
    </message>
    <message>
        <source>Enhanced Zoom Camera detected, Install Enhanced Zoom Software</source>
        <translation>Caméra à zoom étendu détectée. Installez le logiciel de zoom étendu.</translation>
    </message>
    <message>
        <source>Software Version Probelem</source>
        <translation>Problème de version du logiciel</translation>
    </message>
    <message>
        <source>Camera not found, Close and restart application </source>
        <translation>Caméra introuvable. Fermez et relancez l’application.</translation>
    </message>
    <message>
        <source>Key Down</source>
        <translation>Touche enfoncée</translation>
    </message>
    <message>
        <source>Save PTZ Position</source>
        <translation>Enregistrer la position PTZ</translation>
    </message>
    <message>
        <source>No picture from the camera. Nothing was saved.</source>
        <translation>Aucune image de la caméra. Rien n’a été enregistré.</translation>
    </message>
    <message>
        <source>Error in quality report save</source>
        <translation>Erreur à l’enregistrement du rapport de qualité</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Saisissez un nombre entier.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Saisissez un nombre entier entre 0 et 255.</translation>
    </message>
    <message>
        <source>Error in JPG file save</source>
        <translation>Erreur à l’enregistrement du fichier JPG</translation>
    </message>
    <message>
        <source>Error in BMP file save</source>
        <translation>Erreur à l’enregistrement du fichier BMP</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Installed Camera Type Does Not Support Auto Positioning</source>
        <translation>Le type de caméra installé ne gère pas le positionnement auto</translation>
    </message>
    <message>
        <source>Zoom Locked</source>
        <translation>Zoom verrouillé</translation>
    </message>
    <message>
        <source>Zoom is locked, See administrator</source>
        <translation>Le zoom est verrouillé. Voir l’administrateur.</translation>
    </message>
    <message>
        <source>Zoom is locked. See administrator.</source>
        <translation>Le zoom est verrouillé. Voir l’administrateur.</translation>
    </message>
    <message>
        <source>&amp;About Torvane PTZ Identity Camera 3-007</source>
        <translation>À &amp;propos de Torvane PTZ Identity Camera 3-007</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Dialog</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Mot de passe</translation>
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
        <translation>Seules les photos conformes peuvent être enregistrées</translation>
    </message>
    <message>
        <source>any</source>
        <translation>quelconque</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Visages</translation>
    </message>
    <message>
        <source>Head height</source>
        <translation>Hauteur de tête</translation>
    </message>
    <message>
        <source>Eye line</source>
        <translation>Ligne des yeux</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centrage</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>no face found</source>
        <translation>aucun visage trouvé</translation>
    </message>
    <message>
        <source>too little of it in the picture</source>
        <translation>trop peu visible sur la photo</translation>
    </message>
    <message>
        <source>No face found</source>
        <translation>Aucun visage trouvé</translation>
    </message>
    <message>
        <source>One face</source>
        <translation>Un visage</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>au moins %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>au plus %1</translation>
    </message>
    <message>
        <source>%1 not measured: %2</source>
        <translation>%1 non mesuré : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n faces in the picture</source>
        <translation>
            <numerusform>%n visage sur la photo</numerusform>
            <numerusform>%n visages sur la photo</numerusform>
        </translation>
    </message>
    <message>
        <source>Head height %1</source>
        <translation>Hauteur de tête %1</translation>
    </message>
    <message>
        <source>Face too small: %1 of the height, want %2</source>
        <translation>Visage trop petit : %1 de la hauteur, attendu %2</translation>
    </message>
    <message>
        <source>Face too large: %1 of the height, want %2</source>
        <translation>Visage trop grand : %1 de la hauteur, attendu %2</translation>
    </message>
    <message>
        <source>Eye line %1 up the height</source>
        <translation>Ligne des yeux à %1 de la hauteur</translation>
    </message>
    <message>
        <source>Eyes too low: %1 up the height, want %2</source>
        <translation>Yeux trop bas : à %1 de la hauteur, attendu %2</translation>
    </message>
    <message>
        <source>Eyes too high: %1 up the height, want %2</source>
        <translation>Yeux trop hauts : à %1 de la hauteur, attendu %2</translation>
    </message>
    <message>
        <source>Face centred: %1 across</source>
        <translation>Visage centré : à %1 de la largeur</translation>
    </message>
    <message>
        <source>Face off centre to the left: %1 across, want %2</source>
        <translation>Visage décalé à gauche : à %1 de la largeur, attendu %2</translation>
    </message>
    <message>
        <source>Face off centre to the right: %1 across, want %2</source>
        <translation>Visage décalé à droite : à %1 de la largeur, attendu %2</translation>
    </message>
    <message>
        <source>Sharpness %1</source>
        <translation>Netteté %1</translation>
    </message>
    <message>
        <source>Picture blurred: sharpness %1, want %2</source>
        <translation>Photo floue : netteté %1, attendu %2</translation>
    </message>
    <message>
        <source>Face too dark: mean %1 of 255, want %2</source>
        <translation>Visage trop sombre : moyenne %1 sur 255, attendu %2</translation>
    </message>
    <message>
        <source>Face too bright: mean %1 of 255, want %2</source>
        <translation>Visage trop clair : moyenne %1 sur 255, attendu %2</translation>
    </message>
    <message>
        <source>Face too bright: %1 of it burnt out, want at most %2</source>
        <translation>Visage trop clair : %1 brûlé, attendu au plus %2</translation>
    </message>
    <message>
        <source>Face too dark: %1 of it black, want at most %2</source>
        <translation>Visage trop sombre : %1 noir, attendu au plus %2</translation>
    </message>
    <message>
        <source>Exposure mean %1 of 255</source>
        <translation>Exposition : moyenne %1 sur 255</translation>
    </message>
    <message>
        <source>Evenly lit: halves within %1</source>
        <translation>Éclairage uniforme : moitiés à %1 près</translation>
    </message>
    <message>
        <source>Lit from one side: one half %1 darker, want %2</source>
        <translation>Éclairé d’un côté : une moitié %1 plus sombre, attendu %2</translation>
    </message>
    <message>
        <source>Plain background: spread %1 grey levels</source>
        <translation>Fond uni : écart de %1 niveaux de gris</translation>
    </message>
    <message>
        <source>Busy background: spread %1 grey levels, want %2</source>
        <translation>Fond chargé : écart de %1 niveaux de gris, attendu %2</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Yeux</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Bouche</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Head turn</source>
        <translation>Rotation de la tête</translation>
    </message>
    <message>
        <source>Head nod</source>
        <translation>Inclinaison avant/arrière de la tête</translation>
    </message>
    <message>
        <source>Head tilt</source>
        <translation>Inclinaison latérale de la tête</translation>
    </message>
    <message>
        <source>Eye distance</source>
        <translation>Écart des yeux</translation>
    </message>
    <message>
        <source>Glare</source>
        <translation>Reflet</translation>
    </message>
    <message>
        <source>Red eye</source>
        <translation>Yeux rouges</translation>
    </message>
    <message>
        <source>Whole head</source>
        <translation>Tête entière</translation>
    </message>
    <message>
        <source>Eyes open: %1</source>
        <translation>Yeux ouverts : %1</translation>
    </message>
    <message>
        <source>Eyes closed or half closed: opening %1, want %2</source>
        <translation>Yeux fermés ou mi-clos : ouverture %1, attendu %2</translation>
    </message>
    <message>
        <source>Mouth closed</source>
        <translation>Bouche fermée</translation>
    </message>
    <message>
        <source>Mouth open: lips %1 of its width apart, want %2</source>
        <translation>Bouche ouverte : lèvres écartées de %1 de sa largeur, attendu %2</translation>
    </message>
    <message>
        <source>Neutral expression</source>
        <translation>Expression neutre</translation>
    </message>
    <message>
        <source>Smiling: mouth corners raised %1 of the eye distance, want %2</source>
        <translation>Sourire : coins de la bouche relevés de %1 de l’écart des yeux, attendu %2</translation>
    </message>
    <message>
        <source>Smiling: mouth %1 of the eye distance wide, want at most %2</source>
        <translation>Sourire : bouche large de %1 de l’écart des yeux, attendu au plus %2</translation>
    </message>
    <message>
        <source>Facing the camera: turned %1°</source>
        <translation>Face à la caméra : rotation %1°</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s right: %1°, want %2</source>
        <translation>Tête tournée vers la droite de l’image : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Head turned to the picture&apos;s left: %1°, want %2</source>
        <translation>Tête tournée vers la gauche de l’image : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Head level: nodded %1°</source>
        <translation>Tête droite : inclinaison %1°</translation>
    </message>
    <message>
        <source>Chin raised: %1°, want %2</source>
        <translation>Menton levé : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Chin lowered: %1°, want %2</source>
        <translation>Menton baissé : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Head upright: tilted %1°</source>
        <translation>Tête droite : penchée de %1°</translation>
    </message>
    <message>
        <source>Head tilted clockwise: %1°, want %2</source>
        <translation>Tête penchée dans le sens horaire : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Head tilted anticlockwise: %1°, want %2</source>
        <translation>Tête penchée dans le sens antihoraire : %1°, attendu %2</translation>
    </message>
    <message>
        <source>Eyes %1 px apart</source>
        <translation>Yeux écartés de %1 px</translation>
    </message>
    <message>
        <source>No glare on the eyes</source>
        <translation>Aucun reflet sur les yeux</translation>
    </message>
    <message>
        <source>Glare on the glasses: %1 of a lens burnt out, want %2</source>
        <translation>Reflet sur les lunettes : %1 d’un verre saturé, attendu %2</translation>
    </message>
    <message>
        <source>No red eye</source>
        <translation>Pas d’yeux rouges</translation>
    </message>
    <message>
        <source>Red eye: %1 of a pupil red, want %2</source>
        <translation>Yeux rouges : %1 d’une pupille rouge, attendu %2</translation>
    </message>
    <message>
        <source>Whole head in the picture</source>
        <translation>Tête entière dans l’image</translation>
    </message>
    <message>
        <source>Head cut off: crown or chin outside the picture</source>
        <translation>Tête coupée : sommet du crâne ou menton hors de l’image</translation>
    </message>
    <message>
        <source>Face too small: eyes %1 px apart, want %2</source>
        <translation>Visage trop petit : yeux écartés de %1 px, attendu %2</translation>
    </message>
</context>
<context>
    <name>PropertySheet</name>
    <message>
        <source>Adjust</source>
        <translation>Réglages</translation>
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
        <translation>Pas prêt : %1 toujours en échec</translation>
    </message>
    <message>
        <source>Waiting until ready</source>
        <translation>En attente que tout soit prêt</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>En attente : %1</translation>
    </message>
</context>
</TS>
