<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Comentario de %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>Se omitió %1: la contraseña es incorrecta</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>Se omitió %1: está cifrado y no se indicó ninguna contraseña</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>Se omitió %1: ya existe</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: el disco está lleno</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>Cambiar &amp;nombre...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Nueva c&amp;arpeta...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>C&amp;omentario...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propiedades</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>&amp;Volver a leer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>ERROR - seleccione la entrada que desea renombrar</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Nueva ruta de la carpeta %1 y de todo su contenido:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Nuevo nombre de %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>ERROR - no hay ningún archivo comprimido abierto</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nombre de la carpeta nueva:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Nombre de la carpeta nueva en %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>ERROR - no se puede leer el comentario de este archivo comprimido</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>El texto que no sea ASCII simple se escribe en %1, como los nombres del archivo comprimido; este no puede registrar qué codificación tiene su comentario.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>La contraseña es incorrecta. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>«%1» está cifrado. Escriba su contraseña (Cancelar omite los archivos cifrados):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 ya existe.
¿Extraer %2 dentro (los archivos existentes se conservan)?
No lo extrae en una carpeta nueva %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Extraer a&amp;quí</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>Extrae&amp;r en una carpeta</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Extrae&amp;r en %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>¿Añadir %1 elementos a %2?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>No hay ningún archivo comprimido abierto. ¿Crear uno nuevo con estos %1 elementos?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Archivos ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Extraer en</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: ERROR - el archivo no es un archivo ZIP válido.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: ERROR - no hay archivos que extraer.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: ERROR - no se puede crear %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Extrayendo %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: ERROR: no se pueden extraer los archivos.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>Se omitieron %1 archivos: ya existen</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Se omitieron %1 archivos cifrados: no se indicó ninguna contraseña</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>ERROR - %1 no se puede añadir a sí mismo.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 ya existe. ¿Añadirle los archivos?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Comprimiendo en %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERROR - no se pueden añadir los archivos seleccionados al archivo comprimido actual.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>Subir una carpeta (Retroceso)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Carpetas</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(raíz)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Cifrar archivos</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>C&amp;onfirmar contraseña:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Las contraseñas no coinciden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Abrir &amp;con</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(ninguna aplicación para este tipo)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>solo lectura</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>oculto</translation>
    </message>
    <message>
        <source>system</source>
        <translation>sistema</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivo comprimido</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Propiedades de %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Nombre almacenado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Tamaño comprimido</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, nivel %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Modificado (exacto)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Último acceso</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creado</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atributos</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Modo Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Creado por</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, versión %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Programa al principio</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 bytes (autoextraíble)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">solo lectura: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>solo lectura: un archivo dividido</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>solo lectura: un archivo %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>solo lectura: un archivo %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>solo lectura: una imagen %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>solo lectura: un paquete %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Error - un archivo %1 es de solo lectura: Tarvil solo modifica archivos ZIP (Guardar como ZIP crea uno a partir de él)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Error - un archivo %1 es de solo lectura: Tarvil solo modifica archivos ZIP (Guardar como ZIP crea uno a partir de él)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Error - una imagen %1 es de solo lectura: Tarvil solo modifica archivos ZIP (Guardar como ZIP crea uno a partir de ella)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Error - un paquete %1 es de solo lectura: Tarvil solo modifica archivos ZIP (Guardar como ZIP crea uno a partir de él)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Guardar como &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Guardar como ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Guardar como ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 guarda los archivos tal cual, 9 los comprime al mínimo</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Nivel de compresión:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>ninguna: sin cifrar</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>C&amp;onfirmar contraseña:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>Acerca de Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Gestor ZIP libre, con su código fuente</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Diseñado para Windows 3.1x con Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>compatible con Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © los autores de
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG y UNZENG se basan en estas bibliotecas de código abierto:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate y zlib</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Guardar rutas relativas</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Guardar rutas completas</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Seleccionar &amp;todos los archivos</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Añadir &amp;archivo(s)</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Añadir &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Ordenar alfabéticamente</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Quitar de la lista</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Vaciar la lista</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Forzar nombres en formato 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Archivos añadidos</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Seleccionar carpeta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Si escribe el nombre de una carpeta nueva, Tarvil la creará.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Crear carpetas</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Sobrescribir archivos</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Extraer:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Convertir nombres largos</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Carpeta elegida:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Carpetas/unidades:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Archivos ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>ERROR - no se puede eliminar %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Abrir un archivo ZIP existente</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Crear un archivo ZIP nuevo</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>¿Sobrescribir el archivo existente (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>ERROR - no se encuentra el archivo ZIP (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>¿Seguro que desea eliminar: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>ERROR - Tarvil solo puede abrir un archivo a la vez.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>ERROR - Tarvil solo lee archivos ZIP o EXE autoextraíbles.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>ERROR: no se pueden extraer los archivos seleccionados.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>El archivo %1 ha cambiado. ¿Actualizarlo en el archivo comprimido?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>ERROR - el archivo comprimido %1 cambió desde que se abrió %2; el archivo no se actualizó en él.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>ERROR - no se puede actualizar %1 en el archivo comprimido.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>ERROR - %1 está cifrado en el archivo comprimido; no se actualizó.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, Estados Unidos)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Europa occidental)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Europa central)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, cirílico)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Europa central)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, cirílico)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Europa occidental)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (japonés, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (chino simplificado, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (coreano)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (chino tradicional, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Codificación de nombres</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automática</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Automática (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>ERROR - primero debe abrir un archivo zip.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>ERROR - no hay archivos seleccionados.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ERROR - no se pueden añadir los archivos seleccionados al archivo comprimido actual.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>Se han añadido %1 archivos</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>ERROR - no se encuentra el archivo (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>ERROR - no hay archivos que extraer.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>Se han extraído %1 archivos</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>Se omitieron %1 archivos: ya existen y «Sobrescribir archivos» está desactivado</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Se omitieron %1 archivos cifrados: no se indicó ninguna contraseña</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>ERROR - no hay archivos que eliminar.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>¿Eliminar los archivos seleccionados de: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>ERROR: no se pueden eliminar los archivos seleccionados.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>Se han eliminado %1 archivos</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>ERROR - no hay archivos que comprobar.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>ERROR: no se puede comprobar el archivo comprimido.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Las %1 entradas están intactas.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%1 de %2 entradas no superaron la comprobación:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... y %1 más</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>La comprobación se detuvo tras %1 de %2 entradas.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Mensaje de error del motor Zip: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Parte de un nombre, o un patrón como *.txt (Esc cierra)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Cerrar Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Crear un ZIP nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Abrir un ZIP existente</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Eliminar el ZIP seleccionado</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Extr.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Extraer archivos del ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Añadir archivos al ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Elim.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Eliminar archivos del ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Abrir/ver el archivo seleccionado</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instal.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Ejecutar la instalación contenida en el ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Ayuda de Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>Archivo ZIP:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>archivos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Nuevo ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Abrir ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>&amp;Eliminar ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>A&amp;cciones</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>E&amp;xtraer del ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>A&amp;ñadir al ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Añadir &amp;cifrado...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>&amp;Eliminar del ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Abrir/&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>Co&amp;mprobar</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Instalar...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Índice...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Crear un ZIP nuevo...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Eliminar ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Extraer del ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Añadir al ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Añadir cifrado...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Eliminar del ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Abrir/Ver</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Instalar...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Nombre del archivo (pulse la cabecera para ordenar)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Tam. compr.</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Tam. real</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Fecha/hora</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>ERROR - el archivo no es un EXE autoextraíble válido. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>ERROR - el archivo no es un archivo ZIP válido. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Recientes</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>No se puede eliminar: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>No se puede eliminar la carpeta: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>ERROR: no se encuentra el archivo %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>ERROR - no hay archivos que abrir o ver.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>ERROR - solo se puede abrir o ver un archivo a la vez.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>ERROR - no se puede abrir o ver el archivo.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>ERROR - no se puede extraer o ejecutar el archivo.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Este archivo comprimido contiene un programa INSTALL.EXE o SETUP.EXE.<byte value="xd"/>¿Desea extraerlo en una carpeta temporal y<byte value="xd"/>ejecutar la instalación?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>No se puede realizar la instalación</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>La ayuda completa aún no está disponible. ¿Desea ver el archivo de información de Tarvil?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>No se encuentra TARVIL.TXT.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>¿Vaciar la carpeta temporal de Tarvil antes de cerrar?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Este archivo es %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>ERROR - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, turco)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, turco)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, griego)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, griego)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, ruso)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, ucraniano)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Automática (%1, nombres Unix tal como se guardaron)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>Se omitieron %1 archivos cifrados: la contraseña es incorrecta</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>No se comprobaron %1 entradas cifradas: no se indicó ninguna contraseña</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>No se comprobaron %1 entradas cifradas: la contraseña es incorrecta</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%1 de %2 entradas están intactas.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Progreso del archivo</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Archivo en proceso</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 de %2 archivos, %3 de %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/s, quedan %2:%3</translation>
    </message>
</context>
</TS>
