<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>Комментарий к %1</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>Пропущен %1: неверный пароль</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>Пропущен %1: файл зашифрован, а пароль не введён</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>Пропущен %1: файл уже существует</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1: диск заполнен</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>Переи&amp;меновать...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>Новая п&amp;апка...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>Ко&amp;мментарий...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Свойства</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>П&amp;еречитать</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>ОШИБКА - выберите запись для переименования</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименование</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>Новый путь папки %1 со всем содержимым:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Новое имя для %1:</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>ОШИБКА - архив не открыт</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Имя новой папки:</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>Имя новой папки в %1:</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>ОШИБКА - не удаётся прочитать комментарий этого архива</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>Текст не в чистом ASCII записывается в %1, как и имена в архиве; архив не может хранить сведения о кодировке своего комментария.</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>Неверный пароль. </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>«%1» зашифрован. Введите пароль («Отмена» пропускает зашифрованные файлы):</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 уже существует.
Извлечь %2 туда (существующие файлы сохраняются)?
«Нет» — извлечь в новую папку %3.</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>Извлечь с&amp;юда</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>Извлечь &amp;в папку</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>Извлечь &amp;в %1/</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>Добавить элементы (%1) в %2?</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>Архив не открыт. Создать новый из этих элементов (%1)?</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>Сжать</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Файлы ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>Извлечь в</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1: ОШИБКА - файл не является правильным ZIP-архивом.</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1: ОШИБКА - нет файлов для извлечения.</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1: ОШИБКА - не удалось создать %2 (%3).</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>Извлечение %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1: ОШИБКА: не удалось извлечь файлы.</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>Пропущено файлов: %1 — они уже существуют</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Пропущено зашифрованных файлов: %1 — пароль не введён</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>ОШИБКА - %1 нельзя добавить в самого себя.</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 уже существует. Добавить файлы в него?</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>Сжатие в %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ОШИБКА - не удалось добавить выбранные файлы в текущий архив.</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>На папку выше (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Папки</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(верхний уровень)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>Шифрование файлов</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Пароль:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>П&amp;одтверждение пароля:</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>Пароли не совпадают.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>Открыть с &amp;помощью</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(нет приложений для этого типа)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>только чтение</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>скрытый</translation>
    </message>
    <message>
        <source>system</source>
        <translation>системный</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>архивный</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Архив</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Свойства %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>Сохранённое имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>Сжатый размер</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Степень сжатия</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, уровень %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>Изменён (точно)</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Последний доступ</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Создан</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Режим Unix</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Создан в</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1, версия %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Записей</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>Программа в начале</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 байт (самораспаковывающийся)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">только чтение: %1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>только чтение: многотомный архив</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>только чтение: архив %1</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>только чтение: архив %1</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>только чтение: образ %1</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>только чтение: пакет %1</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Ошибка - архив %1 доступен только для чтения: Tarvil изменяет только архивы ZIP («Сохранить как ZIP» создаёт из него такой)</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Ошибка - архив %1 доступен только для чтения: Tarvil изменяет только архивы ZIP («Сохранить как ZIP» создаёт из него такой)</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Ошибка - образ %1 доступен только для чтения: Tarvil изменяет только архивы ZIP («Сохранить как ZIP» создаёт из него такой)</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>Ошибка - пакет %1 доступен только для чтения: Tarvil изменяет только архивы ZIP («Сохранить как ZIP» создаёт из него такой)</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>Сохранить как &amp;ZIP...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>Сохранить как ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>Сохранить как ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 сохраняет файлы как есть, 9 сжимает сильнее всего</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>&amp;Уровень сжатия:</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>нет: без шифрования</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Пароль:</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>По&amp;дтверждение пароля:</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>О программе Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>Свободный менеджер ZIP с исходным кодом</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>Разработан для Windows 3.1x с Win32s 1.3:</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>совместим с Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>Copyright © авторы
Tarvil Archive Manager</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG и UNZENG построены на этих открытых библиотеках:</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip, libdeflate и zlib</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation>Добавление файлов</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>Сохранять относительные пути</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>Сохранять полные пути</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>Выбрать &amp;все файлы</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>Добавить &amp;файлы</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>Добавить п&amp;апку</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>&amp;Сортировать по алфавиту</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>&amp;Убрать из списка</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>Имена в формате 8.3 (DOS)</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>Добавленные файлы</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>Выбор папки:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>Если ввести имя новой папки, Tarvil создаст её.</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Создавать папки</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>Перезаписывать файлы</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>Извлечь:</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>Преобразовать LFN</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>Выбранная папка:</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>Папки/диски:</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>Файлы ZIP (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>ОШИБКА - не удалось удалить %1 (%2).</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>Открыть существующий ZIP-файл</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>Создать новый ZIP-файл</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>Перезаписать существующий файл (%1)?</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>ОШИБКА - ZIP-файл не найден (%1).</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>Действительно удалить: %1?</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>ОШИБКА - Tarvil открывает только один файл за раз.</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>ОШИБКА - Tarvil читает только ZIP-файлы и самораспаковывающиеся EXE.</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>ОШИБКА: не удалось извлечь выбранные файлы.</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>Файл %1 изменён. Обновить его в архиве?</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>ОШИБКА - архив %1 изменился после открытия %2; файл в нём не обновлён.</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>ОШИБКА - не удалось обновить %1 в архиве.</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>ОШИБКА - %1 зашифрован в архиве; он не обновлён.</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS, США)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS, Западная Европа)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS, Центральная Европа)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS, кириллица)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows, Центральная Европа)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows, кириллица)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows, Западная Европа)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (японский, Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (упрощённый китайский, GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (корейский)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (традиционный китайский, Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>&amp;Кодировка имён</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Автоматически</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>&amp;Автоматически (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>ОШИБКА - сначала откройте ZIP-файл.</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>ОШИБКА - файлы не выбраны.</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>ОШИБКА - не удалось добавить выбранные файлы в текущий архив.</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>Добавлено файлов: %1</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>ОШИБКА - файл не найден (%1).</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>ОШИБКА - нет файлов для извлечения.</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>Извлечено файлов: %1</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>Пропущено файлов: %1 — они уже существуют, а «Перезаписывать файлы» выключено</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>Пропущено зашифрованных файлов: %1 — пароль не введён</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>ОШИБКА - нет файлов для удаления.</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>Удалить выбранные файлы из: %1?</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>ОШИБКА: не удалось удалить выбранные файлы.</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>Удалено файлов: %1</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>ОШИБКА - нет файлов для проверки.</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>ОШИБКА: не удалось проверить архив.</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>Все записи (%1) целы.</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>Не прошли проверку %1 из %2 записей:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... и ещё %1</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>Проверка остановлена после %1 из %2 записей.</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>Сообщение об ошибке от модуля Zip: %1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>Часть имени или шаблон, например *.txt (Esc — закрыть)</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>&amp;Найти...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>Закрыть Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новый</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>Создать новый ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Откр.</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>Открыть существующий ZIP</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Стер.</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>Удалить выбранный ZIP</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>Извл.</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>Извлечь файлы из ZIP</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Доб.</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>Добавить файлы в ZIP</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>Удалить файлы из ZIP</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>Открыть/просмотреть выбранный файл</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Устан.</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>Запустить установку из ZIP</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Спр.</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Справка Tarvil</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>ZIP-файл:</translation>
    </message>
    <message>
        <source>files</source>
        <translation>файлов</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>&amp;Новый ZIP...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>&amp;Открыть ZIP...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>&amp;Удалить ZIP...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Действия</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>&amp;Извлечь из ZIP...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>&amp;Добавить в ZIP...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>Добавить с &amp;шифрованием...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>&amp;Удалить из ZIP...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>Открыть/&amp;просмотреть</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>Пр&amp;оверить</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>Ус&amp;тановить...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>Содержание...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>Создать новый ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>Удалить ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>Извлечь из ZIP...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>Добавить в ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>Добавить с шифрованием...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>Удалить из ZIP...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>Открыть/просмотреть</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Установить...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>Имя файла (щёлкните заголовок для сортировки)</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>Сжатый</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>Исходный</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>ОШИБКА - файл не является правильным самораспаковывающимся EXE. </translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>ОШИБКА - файл не является правильным ZIP-архивом. </translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>Н&amp;едавние</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>Не удалось удалить: %1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>Не удалось удалить папку: %1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>ОШИБКА: файл не найден: %1.</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>ОШИБКА - нет файлов для открытия или просмотра.</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>ОШИБКА - открыть или просмотреть можно только один файл за раз.</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>ОШИБКА - не удалось открыть или просмотреть файл.</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>ОШИБКА - не удалось извлечь или запустить файл.</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>Этот архив содержит программу INSTALL.EXE или SETUP.EXE.<byte value="xd"/>Извлечь архив во временную папку и<byte value="xd"/>запустить установку?</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>Не удалось выполнить установку</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>Полная справка пока недоступна. Открыть информационный файл Tarvil?</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>Не удалось найти TARVIL.TXT.</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>Очистить временную папку Tarvil перед закрытием?</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>Это файл: %1.</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>ОШИБКА - %1.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS, турецкая)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows, турецкая)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS, греческая)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows, греческая)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix, русская)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix, украинская)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>&amp;Автоматически (%1, имена Unix как сохранены)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>Пропущено зашифрованных файлов: %1 — неверный пароль</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>Не проверено зашифрованных записей: %1 — пароль не введён</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>Не проверено зашифрованных записей: %1 — неверный пароль</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>Целы %1 из %2 записей.</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>Ход по файлу</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>Обрабатываемый файл</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>файлов: %1 из %2, %3 из %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/с</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/с, осталось %2:%3</translation>
    </message>
</context>
</TS>
