<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutBox</name>
    <message>
        <source>Version %1
Developed by the Tunewright developers</source>
        <translation>Version %1
Développé par les développeurs de Tunewright</translation>
    </message>
</context>
<context>
    <name>AddUrlDialog</name>
    <message>
        <source>Add URL</source>
        <translation>Ajouter une URL</translation>
    </message>
    <message>
        <source>http://</source>
        <translation>http://</translation>
    </message>
    <message>
        <source>Invalid URL entered. The URL should start with http://, https://, mms://, rtsp://, rtmp:// or the scheme of another stream, or with file://</source>
        <translation>L&apos;URL saisie n&apos;est pas valide. Elle doit commencer par http://, https://, mms://, rtsp://, rtmp:// ou le schéma d&apos;un autre flux, ou par file://</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
<context>
    <name>AudioManagerBrowserDialog</name>
    <message>
        <source>HTC Playlist</source>
        <translation>Liste de lecture HTC</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No Playlist Selected</source>
        <translation>Aucune liste de lecture sélectionnée</translation>
    </message>
</context>
<context>
    <name>AudioManagerListCtrl</name>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>HTC Audio Manager playlists</source>
        <translation>Listes de lecture de HTC Audio Manager</translation>
    </message>
</context>
<context>
    <name>AudioManagerSaveDialog</name>
    <message>
        <source>HTC Playlist</source>
        <translation>Liste de lecture HTC</translation>
    </message>
    <message>
        <source>Select a file to overwrite:</source>
        <translation>Choisissez un fichier à remplacer&#xa0;:</translation>
    </message>
    <message>
        <source>Or enter a new filename:</source>
        <translation>Ou saisissez un nouveau nom de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>&lt;Enter new filename&gt;</source>
        <translation>&lt;Saisir un nouveau nom de fichier&gt;</translation>
    </message>
    <message>
        <source>Please fill in the filename</source>
        <translation>Veuillez saisir le nom du fichier</translation>
    </message>
    <message>
        <source>Dot symbol is not allowed in the filename</source>
        <translation>Le point n&apos;est pas autorisé dans le nom du fichier</translation>
    </message>
</context>
<context>
    <name>CardFolderDialog</name>
    <message>
        <source>Copy to Storage Card</source>
        <translation>Copier sur la carte mémoire</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Copy the playlist and its files to:</source>
        <translation>Copier la liste de lecture et ses fichiers vers :</translation>
    </message>
</context>
<context>
    <name>CleanupTools</name>
    <message>
        <source>No duplicate files found.</source>
        <translation>Aucun fichier en double trouvé.</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n fichier en double trouvé et retiré de la liste de lecture.</numerusform>
            <numerusform>%n fichiers en double trouvés et retirés de la liste de lecture.</numerusform>
        </translation>
    </message>
    <message>
        <source>No missing files found.</source>
        <translation>Aucun fichier manquant trouvé.</translation>
    </message>
    <message numerus="yes">
        <source>%n missing files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n fichier manquant trouvé et retiré de la liste de lecture.</numerusform>
            <numerusform>%n fichiers manquants trouvés et retirés de la liste de lecture.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries are on a storage card that is not present and were kept.</source>
        <translation>
            <numerusform>%n entrée se trouve sur une carte mémoire absente et a été conservée.</numerusform>
            <numerusform>%n entrées se trouvent sur une carte mémoire absente et ont été conservées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyToCard</name>
    <message>
        <source>The storage card does not have enough free space: %1 are needed, %2 are free.</source>
        <translation>La carte mémoire n&apos;a pas assez d&apos;espace libre : %1 nécessaires, %2 libres.</translation>
    </message>
    <message>
        <source>The folder cannot be written.</source>
        <translation>Impossible d&apos;écrire dans le dossier.</translation>
    </message>
    <message>
        <source>The playlist cannot be copied into the folder that holds it.</source>
        <translation>La liste de lecture ne peut pas être copiée dans le dossier qui la contient.</translation>
    </message>
    <message>
        <source>The copy was stopped.</source>
        <translation>La copie a été interrompue.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>Impossible de copier %1 : %2</translation>
    </message>
    <message>
        <source>The playlist could not be written to the storage card.</source>
        <translation>La liste de lecture n&apos;a pas pu être écrite sur la carte mémoire.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) copied.</source>
        <translation>
            <numerusform>%n fichier copié.</numerusform>
            <numerusform>%n fichiers copiés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the card.</source>
        <translation>
            <numerusform>%n fichier déjà sur la carte.</numerusform>
            <numerusform>%n fichiers déjà sur la carte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) missing.</source>
        <translation>
            <numerusform>%n fichier manquant.</numerusform>
            <numerusform>%n fichiers manquants.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyToCardDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copy to Storage Card</source>
        <translation>Copier sur la carte mémoire</translation>
    </message>
    <message>
        <source>Bytes copied</source>
        <translation>Octets copiés</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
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
    <name>EditorDialog</name>
    <message>
        <source>Save anyway?</source>
        <translation>Enregistrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>%1 playlists keep them.</source>
        <translation>Les listes de lecture de type %1 les conservent.</translation>
    </message>
    <message>
        <source>No media files found in podcast folder.</source>
        <translation>Aucun fichier multimédia trouvé dans le dossier des podcasts.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Do you wish to save the playlist?</source>
        <translation>Voulez-vous enregistrer la liste de lecture&#xa0;?</translation>
    </message>
    <message>
        <source>The playlist could not be opened.</source>
        <translation>Impossible d&apos;ouvrir la liste de lecture.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of this playlist could not be shown and will be left out when they are saved.</source>
        <translation>
            <numerusform>%n entrée de cette liste de lecture n&apos;a pas pu être affichée et sera omise à l&apos;enregistrement.</numerusform>
            <numerusform>%n entrées de cette liste de lecture n&apos;ont pas pu être affichées et seront omises à l&apos;enregistrement.</numerusform>
        </translation>
    </message>
    <message>
        <source>The playlist could not be saved.</source>
        <translation>Impossible d&apos;enregistrer la liste de lecture.</translation>
    </message>
    <message>
        <source>Duplicate is not allowed.</source>
        <translation>Les doublons ne sont pas autorisés.</translation>
    </message>
    <message>
        <source>This file is not on the device.</source>
        <translation>Ce fichier ne se trouve pas sur l&apos;appareil.</translation>
    </message>
    <message numerus="yes">
        <source>%n dropped files were not added: they are not on the device, not media files or already in the list.</source>
        <translation>
            <numerusform>%n fichier déposé n&apos;a pas été ajouté&#xa0;: il n&apos;est pas sur l&apos;appareil, n&apos;est pas un fichier multimédia ou figure déjà dans la liste.</numerusform>
            <numerusform>%n fichiers déposés n&apos;ont pas été ajoutés&#xa0;: ils ne sont pas sur l&apos;appareil, ne sont pas des fichiers multimédias ou figurent déjà dans la liste.</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicate file is not allowed.</source>
        <translation>Les fichiers en double ne sont pas autorisés.</translation>
    </message>
    <message>
        <source>No missing files found.</source>
        <translation>Aucun fichier manquant trouvé.</translation>
    </message>
    <message>
        <source>The file could not be found.</source>
        <translation>Le fichier est introuvable.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have characters that this playlist type cannot hold; they will be saved with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n entrée contient des caractères que ce type de liste de lecture ne peut pas contenir&#xa0;; ils seront enregistrés sous la forme «&#xa0;?&#xa0;».</numerusform>
            <numerusform>%n entrées contiennent des caractères que ce type de liste de lecture ne peut pas contenir&#xa0;; ils seront enregistrés sous la forme «&#xa0;?&#xa0;».</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>EntryListCtrl</name>
    <message>
        <source>Playlist entries</source>
        <translation>Entrées de la liste de lecture</translation>
    </message>
</context>
<context>
    <name>EntryRowDelegate</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
</context>
<context>
    <name>FileAssociation</name>
    <message>
        <source>Other Program...</source>
        <translation>Autre programme...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save Playlist</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>Select Playlist File</source>
        <translation>Choisir un fichier de liste de lecture</translation>
    </message>
    <message>
        <source>Select Media File</source>
        <translation>Choisir un fichier multimédia</translation>
    </message>
    <message>
        <source>Select Executable File</source>
        <translation>Choisir un fichier exécutable</translation>
    </message>
    <message>
        <source>Create Shortcut File</source>
        <translation>Créer un fichier de raccourci</translation>
    </message>
    <message>
        <source>MPEG-1 Layer 3 Audio (*.mp3)</source>
        <translation>Audio MPEG-1 Layer 3 (*.mp3)</translation>
    </message>
    <message>
        <source>Windows Media Audio (*.wma)</source>
        <translation>Windows Media Audio (*.wma)</translation>
    </message>
    <message>
        <source>Windows Media Video (*.wmv)</source>
        <translation>Windows Media Video (*.wmv)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Executable File (*.exe)</source>
        <translation>Fichier exécutable (*.exe)</translation>
    </message>
    <message>
        <source>Audio Files</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>All Playlists</source>
        <translation>Toutes les listes de lecture</translation>
    </message>
    <message>
        <source>Shortcut File (*.desktop)</source>
        <translation>Fichier de raccourci (*.desktop)</translation>
    </message>
    <message>
        <source>Windows Media Playlist (*.asx)</source>
        <translation>Liste de lecture Windows Media (*.asx)</translation>
    </message>
    <message>
        <source>M3U Playlist (*.m3u)</source>
        <translation>Liste de lecture M3U (*.m3u)</translation>
    </message>
    <message>
        <source>PLS Playlist(*.pls)</source>
        <translation>Liste de lecture PLS (*.pls)</translation>
    </message>
    <message>
        <source>M3U8 Playlist (*.m3u8)</source>
        <translation>Liste de lecture M3U8 (*.m3u8)</translation>
    </message>
    <message>
        <source>Windows Media Audio Playlist (*.wax)</source>
        <translation>Liste de lecture Windows Media Audio (*.wax)</translation>
    </message>
    <message>
        <source>Windows Media Video Playlist (*.wvx)</source>
        <translation>Liste de lecture Windows Media Video (*.wvx)</translation>
    </message>
    <message>
        <source>Windows Media Playlist (*.wmx)</source>
        <translation>Liste de lecture Windows Media (*.wmx)</translation>
    </message>
    <message>
        <source>XSPF Playlist (*.xspf)</source>
        <translation>Liste de lecture XSPF (*.xspf)</translation>
    </message>
    <message>
        <source>Windows Media Player Playlist (*.wpl)</source>
        <translation>Liste de lecture Windows Media Player (*.wpl)</translation>
    </message>
    <message>
        <source>CUE Sheet (*.cue)</source>
        <translation>Fichier CUE (*.cue)</translation>
    </message>
    <message>
        <source>RealAudio Playlist (*.ram)</source>
        <translation>Liste de lecture RealAudio (*.ram)</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>Up</source>
        <translation>Dossier parent</translation>
    </message>
    <message>
        <source>The file name is not valid.</source>
        <translation>Le nom de fichier n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Le dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>Le nom de fichier est trop long.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Opens the folder above</source>
        <translation>Ouvre le dossier parent</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Fichiers et dossiers</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom de fichier</translation>
    </message>
</context>
<context>
    <name>FindMissingDialog</name>
    <message>
        <source>Find Missing Files</source>
        <translation>Rechercher les fichiers manquants</translation>
    </message>
    <message>
        <source>Missing File</source>
        <translation>Fichier manquant</translation>
    </message>
    <message>
        <source>Found At</source>
        <translation>Trouvé dans</translation>
    </message>
    <message>
        <source>Missing files and where they were found</source>
        <translation>Fichiers manquants et emplacements trouvés</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>Trouvé dans</translation>
    </message>
    <message>
        <source>Relink</source>
        <translation>Relier</translation>
    </message>
    <message numerus="yes">
        <source>%n missing files were not found on the device.</source>
        <translation>
            <numerusform>%n fichier manquant est introuvable sur l&apos;appareil.</numerusform>
            <numerusform>%n fichiers manquants sont introuvables sur l&apos;appareil.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FolderPickerDialog</name>
    <message>
        <source>Import Media Files From Folder</source>
        <translation>Importer les fichiers multimédias d&apos;un dossier</translation>
    </message>
    <message>
        <source>Add To Top of Playlist</source>
        <translation>Ajouter en haut de la liste de lecture</translation>
    </message>
    <message>
        <source>Include Subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
</context>
<context>
    <name>FolderTree</name>
    <message>
        <source>My Device</source>
        <translation>Mon appareil</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
</context>
<context>
    <name>FolderTreeDialog</name>
    <message>
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>%1 Files</source>
        <translation>Fichiers %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Nouvelle liste de lecture</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Search Playlists</source>
        <translation>Rechercher des listes de lecture</translation>
    </message>
    <message>
        <source>Recent Playlists</source>
        <translation>Listes de lecture récentes</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>Save Playlist As ...</source>
        <translation>Enregistrer la liste de lecture sous...</translation>
    </message>
    <message>
        <source>HTC Audio Manager</source>
        <translation>HTC Audio Manager</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Add Media</source>
        <translation>Ajouter des médias</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Add URL</source>
        <translation>Ajouter une URL</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Sort Alphabetically</source>
        <translation>Trier par ordre alphabétique</translation>
    </message>
    <message>
        <source>Clear Missing Files</source>
        <translation>Retirer les fichiers manquants</translation>
    </message>
    <message>
        <source>Find Missing Files</source>
        <translation>Rechercher les fichiers manquants</translation>
    </message>
    <message>
        <source>Clear Duplicate Files</source>
        <translation>Retirer les fichiers en double</translation>
    </message>
    <message>
        <source>Update Storage Card Path</source>
        <translation>Mettre à jour le chemin de la carte mémoire</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Show Toolbar</source>
        <translation>Afficher la barre d&apos;outils</translation>
    </message>
    <message>
        <source>Use Softkeys</source>
        <translation>Utiliser les touches programmables</translation>
    </message>
    <message>
        <source>File Association</source>
        <translation>Association de fichiers</translation>
    </message>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Créer un raccourci</translation>
    </message>
    <message>
        <source>Play All</source>
        <translation>Tout lire</translation>
    </message>
    <message>
        <source>Edit Playlist</source>
        <translation>Modifier la liste de lecture</translation>
    </message>
    <message>
        <source>Delete Playlist</source>
        <translation>Supprimer la liste de lecture</translation>
    </message>
    <message>
        <source>Rename Playlist</source>
        <translation>Renommer la liste de lecture</translation>
    </message>
    <message>
        <source>Launch Playlist</source>
        <translation>Lancer la liste de lecture</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Ajouter un fichier</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Retirer le fichier</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Déposer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Move to Top</source>
        <translation>Placer en haut</translation>
    </message>
    <message>
        <source>Move to Bottom</source>
        <translation>Placer en bas</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Sort by Filename</source>
        <translation>Trier par nom de fichier</translation>
    </message>
    <message>
        <source>Sort by Location</source>
        <translation>Trier par emplacement</translation>
    </message>
    <message>
        <source>Sort by Title</source>
        <translation>Trier par titre</translation>
    </message>
    <message>
        <source>Sort by Length</source>
        <translation>Trier par durée</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Play Selected</source>
        <translation>Lire la sélection</translation>
    </message>
    <message>
        <source>Play From</source>
        <translation>Lire à partir d&apos;ici</translation>
    </message>
    <message>
        <source>Copy to Storage Card...</source>
        <translation>Copier sur la carte mémoire...</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>Opens the %1 menu</source>
        <translation>Ouvre le menu %1</translation>
    </message>
    <message>
        <source>Soft key</source>
        <translation>Touche programmable</translation>
    </message>
    <message>
        <source>Toolbar button</source>
        <translation>Bouton de la barre d&apos;outils</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Save as M3U8</source>
        <translation>Enregistrer en M3U8</translation>
    </message>
</context>
<context>
    <name>PlaylistApp</name>
    <message>
        <source>Only the first playlist was opened.</source>
        <translation>Seule la première liste de lecture a été ouverte.</translation>
    </message>
</context>
<context>
    <name>PlaylistBrowserDialog</name>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No Playlist Selected</source>
        <translation>Aucune liste de lecture sélectionnée</translation>
    </message>
</context>
<context>
    <name>PlaylistListCtrl</name>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Playlists on the device</source>
        <translation>Listes de lecture de l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>PlaylistModel</name>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>&lt;Remote&gt;</source>
        <translation>&lt;Distant&gt;</translation>
    </message>
    <message>
        <source>&lt;Stream&gt;</source>
        <translation>&lt;Flux&gt;</translation>
    </message>
</context>
<context>
    <name>PodcastDialog</name>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Podcast Manager</source>
        <translation>Gestionnaire de podcasts</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>This feature is available only when there are media files in the podcast folder.</source>
        <translation>Cette fonction n&apos;est disponible que si le dossier des podcasts contient des fichiers multimédias.</translation>
    </message>
    <message>
        <source>Failed to create shortcut.</source>
        <translation>Impossible de créer le raccourci.</translation>
    </message>
</context>
<context>
    <name>PodcastFolderDialog</name>
    <message>
        <source>Select Podcast Folder</source>
        <translation>Choisir le dossier des podcasts</translation>
    </message>
</context>
<context>
    <name>PodcastListCtrl</name>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Podcast episodes</source>
        <translation>Épisodes de podcast</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>Rename Playlist</source>
        <translation>Renommer la liste de lecture</translation>
    </message>
    <message>
        <source>Original Fileame:</source>
        <translation>Nom de fichier d&apos;origine&#xa0;:</translation>
    </message>
    <message>
        <source>New Filename:</source>
        <translation>Nouveau nom de fichier&#xa0;:</translation>
    </message>
</context>
<context>
    <name>StorageCardDialog</name>
    <message>
        <source>Storage Card Location</source>
        <translation>Emplacement de la carte mémoire</translation>
    </message>
    <message>
        <source>Original Storage Card Path:</source>
        <translation>Chemin d&apos;origine de la carte mémoire&#xa0;:</translation>
    </message>
    <message>
        <source>New Storage Card Path:</source>
        <translation>Nouveau chemin de la carte mémoire&#xa0;:</translation>
    </message>
</context>
<context>
    <name>StorageCards</name>
    <message>
        <source>No storage card is present.</source>
        <translation>Aucune carte mémoire n&apos;est présente.</translation>
    </message>
</context>
</TS>
