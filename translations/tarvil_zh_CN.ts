<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>tarvil::CommentDialog</name>
    <message>
        <source>Comment of %1</source>
        <translation>%1 的注释</translation>
    </message>
</context>
<context>
    <name>tarvil::Desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>tarvil::EngineMessages</name>
    <message>
        <source>Skipped %1: the password is wrong</source>
        <translation>已跳过 %1：密码错误</translation>
    </message>
    <message>
        <source>Skipped %1: it is encrypted and no password was given</source>
        <translation>已跳过 %1：文件已加密且未提供密码</translation>
    </message>
    <message>
        <source>Skipped %1: it exists already</source>
        <translation>已跳过 %1：文件已存在</translation>
    </message>
    <message>
        <source>%1: the disk is full</source>
        <translation>%1：磁盘已满</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryEdits</name>
    <message>
        <source>&amp;Rename...</source>
        <translation>重命名(&amp;R)...</translation>
    </message>
    <message>
        <source>New F&amp;older...</source>
        <translation>新建文件夹(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Comment...</source>
        <translation>注释(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>属性(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Reread</source>
        <translation>重新读取(&amp;R)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>ERROR - select the entry to rename</source>
        <translation>错误 - 请选择要重命名的条目</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>New path of the folder %1 and everything in it:</source>
        <translation>文件夹 %1 及其全部内容的新路径：</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>%1 的新名称：</translation>
    </message>
    <message>
        <source>ERROR - no archive is open</source>
        <translation>错误 - 没有打开的压缩包</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>新文件夹的名称：</translation>
    </message>
    <message>
        <source>Name of the new folder in %1:</source>
        <translation>%1 中新文件夹的名称：</translation>
    </message>
    <message>
        <source>ERROR - the comment of this archive cannot be read</source>
        <translation>错误 - 无法读取此压缩包的注释</translation>
    </message>
    <message>
        <source>Text that is not plain ASCII is written in %1, as the archive&apos;s names are; the archive cannot record which encoding its comment has.</source>
        <translation>非纯 ASCII 的文本将与压缩包中的名称一样以 %1 写入；压缩包无法记录其注释所用的编码。</translation>
    </message>
</context>
<context>
    <name>tarvil::EntryPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The password is wrong. </source>
        <translation>密码错误。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encrypted. Enter its password (Cancel skips the encrypted files):</source>
        <translation>“%1”已加密。请输入密码（取消将跳过加密文件）：</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHere</name>
    <message>
        <source>%1 exists already.
Extract %2 into it (files that exist are kept)?
No extracts it into a new folder %3.</source>
        <translation>%1 已存在。
要将 %2 解压到其中吗（已有文件将保留）？
选“否”则解压到新文件夹 %3。</translation>
    </message>
</context>
<context>
    <name>tarvil::ExtractHereCommands</name>
    <message>
        <source>Extract &amp;Here</source>
        <translation>解压到此处(&amp;H)</translation>
    </message>
    <message>
        <source>Extr&amp;act to Folder</source>
        <translation>解压到文件夹(&amp;A)</translation>
    </message>
    <message>
        <source>Extr&amp;act to %1/</source>
        <translation>解压到 %1/(&amp;A)</translation>
    </message>
</context>
<context>
    <name>tarvil::FileDrops</name>
    <message>
        <source>Add %1 items to %2?</source>
        <translation>要将 %1 个项目添加到 %2 吗？</translation>
    </message>
    <message>
        <source>No archive is open. Create a new one with these %1 items?</source>
        <translation>没有打开的压缩包。要用这 %1 个项目新建一个吗？</translation>
    </message>
</context>
<context>
    <name>tarvil::FileManagerActions</name>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>解压</translation>
    </message>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP 文件 (*.ZIP)</translation>
    </message>
    <message>
        <source>Extract to</source>
        <translation>解压到</translation>
    </message>
    <message>
        <source>%1: ERROR - file is not a valid ZIP archive.</source>
        <translation>%1：错误 - 该文件不是有效的 ZIP 压缩包。</translation>
    </message>
    <message>
        <source>%1: ERROR - no files to extract.</source>
        <translation>%1：错误 - 没有可解压的文件。</translation>
    </message>
    <message>
        <source>%1: ERROR - unable to create %2 (%3).</source>
        <translation>%1：错误 - 无法创建 %2 (%3)。</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>正在解压 %1</translation>
    </message>
    <message>
        <source>%1: ERROR: unable to extract the selected file(s).</source>
        <translation>%1：错误：无法解压文件。</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already</source>
        <translation>已跳过 %1 个文件：它们已存在</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>已跳过 %1 个加密文件：未提供密码</translation>
    </message>
    <message>
        <source>ERROR - %1 cannot be added to itself.</source>
        <translation>错误 - 无法将 %1 添加到其自身。</translation>
    </message>
    <message>
        <source>%1 exists already. Add the files to it?</source>
        <translation>%1 已存在。要向其中添加文件吗？</translation>
    </message>
    <message>
        <source>Compressing into %1</source>
        <translation>正在压缩到 %1</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>错误 - 无法将所选文件添加到当前压缩包。</translation>
    </message>
</context>
<context>
    <name>tarvil::FolderView</name>
    <message>
        <source>Up one folder (Backspace)</source>
        <translation>上一级文件夹 (Backspace)</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>(top)</source>
        <translation>(顶层)</translation>
    </message>
</context>
<context>
    <name>tarvil::NewPasswordDialog</name>
    <message>
        <source>Encrypt Files</source>
        <translation>加密文件</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>密码(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>确认密码(&amp;C)：</translation>
    </message>
    <message>
        <source>The passwords do not match.</source>
        <translation>两次输入的密码不一致。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>tarvil::OpenWith</name>
    <message>
        <source>Open &amp;With</source>
        <translation>打开方式(&amp;W)</translation>
    </message>
    <message>
        <source>(no application for this type)</source>
        <translation>(没有可打开此类型的应用程序)</translation>
    </message>
</context>
<context>
    <name>tarvil::PropertiesDialog</name>
    <message>
        <source>read-only</source>
        <translation>只读</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>system</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>存档</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>条目</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>压缩包</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>%1 的属性</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Stored name</source>
        <translation>存储的名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>Packed size</source>
        <translation>压缩后大小</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>压缩率</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1，级别 %2</translation>
    </message>
    <message>
        <source>CRC-32</source>
        <translation>CRC-32</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Modified (exact)</source>
        <translation>修改时间（精确）</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>访问时间</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Unix mode</source>
        <translation>Unix 模式</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>创建系统</translation>
    </message>
    <message>
        <source>%1, version %2.%3</source>
        <translation>%1，版本 %2.%3</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>条目数</translation>
    </message>
    <message>
        <source>Zip64</source>
        <translation>Zip64</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Program in front</source>
        <translation>前置程序</translation>
    </message>
    <message>
        <source>%1 bytes (self-extracting)</source>
        <translation>%1 字节（自解压）</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
</context>
<context>
    <name>tarvil::QtDesktop</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>tarvil::ReadOnlyMark</name>
    <message>
        <source>read-only: %1</source>
        <translation type="vanished">只读：%1</translation>
    </message>
    <message>
        <source>read-only: a split archive</source>
        <translation>只读：分卷压缩包</translation>
    </message>
    <message>
        <source>read-only: a %1 archive</source>
        <translation>只读：%1 压缩包</translation>
    </message>
    <message>
        <source>read-only: an %1 archive</source>
        <translation>只读：%1 压缩包</translation>
    </message>
    <message>
        <source>read-only: an %1 image</source>
        <translation>只读：%1 映像</translation>
    </message>
    <message>
        <source>read-only: an %1 package</source>
        <translation>只读：%1 软件包</translation>
    </message>
    <message>
        <source>Error - a %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>错误 - %1 压缩包是只读的：Tarvil 只修改 ZIP 压缩包（“另存为 ZIP”可由它生成一个）</translation>
    </message>
    <message>
        <source>Error - an %1 archive is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>错误 - %1 压缩包是只读的：Tarvil 只修改 ZIP 压缩包（“另存为 ZIP”可由它生成一个）</translation>
    </message>
    <message>
        <source>Error - an %1 image is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>错误 - %1 映像是只读的：Tarvil 只修改 ZIP 压缩包（“另存为 ZIP”可由它生成一个）</translation>
    </message>
    <message>
        <source>Error - an %1 package is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)</source>
        <translation>错误 - %1 软件包是只读的：Tarvil 只修改 ZIP 压缩包（“另存为 ZIP”可由它生成一个）</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZip</name>
    <message>
        <source>Save as &amp;ZIP...</source>
        <translation>另存为 ZIP(&amp;Z)...</translation>
    </message>
    <message>
        <source>Save as ZIP</source>
        <translation>另存为 ZIP</translation>
    </message>
</context>
<context>
    <name>tarvil::SaveAsZipDialog</name>
    <message>
        <source>Save as ZIP</source>
        <translation>另存为 ZIP</translation>
    </message>
    <message>
        <source>0 stores the files as they are, 9 packs them smallest</source>
        <translation>0 按原样存储文件，9 压缩到最小</translation>
    </message>
    <message>
        <source>Compression &amp;level:</source>
        <translation>压缩级别(&amp;L):</translation>
    </message>
    <message>
        <source>none: not encrypted</source>
        <translation>无：不加密</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>密码(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Confirm password:</source>
        <translation>确认密码(&amp;C):</translation>
    </message>
</context>
<context>
    <name>tarvil::TAboutBox</name>
    <message>
        <source>About Tarvil...</source>
        <translation>关于 Tarvil...</translation>
    </message>
    <message>
        <source>Free ZIP manager, with its source code</source>
        <translation>免费的 ZIP 管理器，附带源代码</translation>
    </message>
    <message>
        <source>Designed for Windows 3.1x with Win32s 1.3:</source>
        <translation>专为带 Win32s 1.3 的 Windows 3.1x 设计：</translation>
    </message>
    <message>
        <source>compatible with Win9x / Win2000 / WinME</source>
        <translation>兼容 Win9x / Win2000 / WinME</translation>
    </message>
    <message>
        <source>Copyright © the authors of
Tarvil Archive Manager</source>
        <translation>版权所有 ©
Tarvil Archive Manager 的作者</translation>
    </message>
    <message>
        <source>ZIPENG and UNZENG are built on these open-source libraries:</source>
        <translation>ZIPENG 和 UNZENG 基于以下开源库构建：</translation>
    </message>
    <message>
        <source>libzip, libdeflate and zlib</source>
        <translation>libzip、libdeflate 和 zlib</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>tarvil::TAddForm</name>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save Relative Path Information</source>
        <translation>保存相对路径</translation>
    </message>
    <message>
        <source>Save Full Path Information</source>
        <translation>保存完整路径</translation>
    </message>
    <message>
        <source>Select &amp;All Files</source>
        <translation>选择所有文件(&amp;A)</translation>
    </message>
    <message>
        <source>Add &amp;File(s) to List</source>
        <translation>添加文件到列表(&amp;F)</translation>
    </message>
    <message>
        <source>Add &amp;Folder to List</source>
        <translation>添加文件夹到列表(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Sort Files Alphabetically</source>
        <translation>按字母排序(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Remove File(s) from List</source>
        <translation>从列表中移除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear File List</source>
        <translation>清空列表(&amp;C)</translation>
    </message>
    <message>
        <source>Force 8:3 (DOS) format filenames</source>
        <translation>强制使用 8.3 (DOS) 文件名</translation>
    </message>
    <message>
        <source>Added Files</source>
        <translation>已添加的文件</translation>
    </message>
</context>
<context>
    <name>tarvil::TExtract</name>
    <message>
        <source>Select Folder:</source>
        <translation>选择文件夹：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>If you type in the name of a new folder, Tarvil will create it.</source>
        <translation>如果输入新文件夹的名称，Tarvil 会创建它。</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>展开文件夹</translation>
    </message>
    <message>
        <source>Overwrite Existing Files</source>
        <translation>覆盖已有文件</translation>
    </message>
    <message>
        <source>Extract:</source>
        <translation>解压：</translation>
    </message>
    <message>
        <source>Convert LFNs</source>
        <translation>转换长文件名</translation>
    </message>
    <message>
        <source>Selected Folder:</source>
        <translation>选定的文件夹：</translation>
    </message>
    <message>
        <source>Folders/Drives:</source>
        <translation>文件夹/驱动器：</translation>
    </message>
</context>
<context>
    <name>tarvil::TMainform</name>
    <message>
        <source>ZIP Files (*.ZIP)</source>
        <translation>ZIP 文件 (*.ZIP)</translation>
    </message>
    <message>
        <source>ERROR - unable to delete %1 (%2).</source>
        <translation>错误 - 无法删除 %1 (%2)。</translation>
    </message>
    <message>
        <source>Open Existing ZIP File</source>
        <translation>打开现有的 ZIP 文件</translation>
    </message>
    <message>
        <source>Create New ZIP File</source>
        <translation>新建 ZIP 文件</translation>
    </message>
    <message>
        <source>Overwrite Existing File (%1)?</source>
        <translation>覆盖现有文件 (%1)？</translation>
    </message>
    <message>
        <source>ERROR - ZIP file not found (%1).</source>
        <translation>错误 - 找不到 ZIP 文件 (%1)。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete: %1?</source>
        <translation>确定要删除：%1？</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>ERROR - Tarvil can only open one file at a time.</source>
        <translation>错误 - Tarvil 一次只能打开一个文件。</translation>
    </message>
    <message>
        <source>ERROR - Tarvil only reads ZIP or self-extracting EXE files.</source>
        <translation>错误 - Tarvil 只能读取 ZIP 文件或自解压 EXE 文件。</translation>
    </message>
    <message>
        <source>ERROR: unable to extract the selected file(s).</source>
        <translation>错误：无法解压所选文件。</translation>
    </message>
    <message>
        <source>The file %1 was changed. Update it in the archive?</source>
        <translation>文件 %1 已更改。要在压缩包中更新它吗？</translation>
    </message>
    <message>
        <source>ERROR - the archive %1 was changed since %2 was opened; the file was not updated in it.</source>
        <translation>错误 - 自 %2 打开以来压缩包 %1 已更改；该文件未在其中更新。</translation>
    </message>
    <message>
        <source>ERROR - unable to update %1 in the archive.</source>
        <translation>错误 - 无法在压缩包中更新 %1。</translation>
    </message>
    <message>
        <source>ERROR - %1 is encrypted in the archive; it was not updated.</source>
        <translation>错误 - %1 在压缩包中已加密；未更新。</translation>
    </message>
    <message>
        <source>CP437 (DOS, United States)</source>
        <translation>CP437 (DOS，美国)</translation>
    </message>
    <message>
        <source>CP850 (DOS, Western Europe)</source>
        <translation>CP850 (DOS，西欧)</translation>
    </message>
    <message>
        <source>CP852 (DOS, Central Europe)</source>
        <translation>CP852 (DOS，中欧)</translation>
    </message>
    <message>
        <source>CP866 (DOS, Cyrillic)</source>
        <translation>CP866 (DOS，西里尔文)</translation>
    </message>
    <message>
        <source>CP1250 (Windows, Central Europe)</source>
        <translation>CP1250 (Windows，中欧)</translation>
    </message>
    <message>
        <source>CP1251 (Windows, Cyrillic)</source>
        <translation>CP1251 (Windows，西里尔文)</translation>
    </message>
    <message>
        <source>CP1252 (Windows, Western Europe)</source>
        <translation>CP1252 (Windows，西欧)</translation>
    </message>
    <message>
        <source>CP932 (Japanese, Shift-JIS)</source>
        <translation>CP932 (日文，Shift-JIS)</translation>
    </message>
    <message>
        <source>CP936 (Simplified Chinese, GBK)</source>
        <translation>CP936 (简体中文，GBK)</translation>
    </message>
    <message>
        <source>CP949 (Korean)</source>
        <translation>CP949 (韩文)</translation>
    </message>
    <message>
        <source>CP950 (Traditional Chinese, Big5)</source>
        <translation>CP950 (繁体中文，Big5)</translation>
    </message>
    <message>
        <source>Name &amp;Encoding</source>
        <translation>名称编码(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>自动(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1)</source>
        <translation>自动(&amp;A) (%1)</translation>
    </message>
    <message>
        <source>ERROR - you must open a zip file first.</source>
        <translation>错误 - 请先打开一个 zip 文件。</translation>
    </message>
    <message>
        <source>ERROR - no files selected.</source>
        <translation>错误 - 未选择文件。</translation>
    </message>
    <message>
        <source>ERROR - unable to add the selected files to the current archive.</source>
        <translation>错误 - 无法将所选文件添加到当前压缩包。</translation>
    </message>
    <message>
        <source>%1 files have been added</source>
        <translation>已添加 %1 个文件</translation>
    </message>
    <message>
        <source>ERROR - file not found (%1).</source>
        <translation>错误 - 找不到文件 (%1)。</translation>
    </message>
    <message>
        <source>ERROR - no files to extract.</source>
        <translation>错误 - 没有可解压的文件。</translation>
    </message>
    <message>
        <source>%1 files have been extracted</source>
        <translation>已解压 %1 个文件</translation>
    </message>
    <message>
        <source>%1 files were skipped: they exist already and &quot;Overwrite Existing Files&quot; is off</source>
        <translation>已跳过 %1 个文件：它们已存在，且“覆盖已有文件”未开启</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: no password was given</source>
        <translation>已跳过 %1 个加密文件：未提供密码</translation>
    </message>
    <message>
        <source>ERROR - no files to delete.</source>
        <translation>错误 - 没有可删除的文件。</translation>
    </message>
    <message>
        <source>Delete selected files from: %1?</source>
        <translation>从以下位置删除所选文件：%1？</translation>
    </message>
    <message>
        <source>ERROR: unable to delete selected file(s).</source>
        <translation>错误：无法删除所选文件。</translation>
    </message>
    <message>
        <source>%1 files were Deleted</source>
        <translation>已删除 %1 个文件</translation>
    </message>
    <message>
        <source>ERROR - no files to test.</source>
        <translation>错误 - 没有可测试的文件。</translation>
    </message>
    <message>
        <source>ERROR: unable to test the archive.</source>
        <translation>错误：无法测试压缩包。</translation>
    </message>
    <message>
        <source>All %1 entries are intact.</source>
        <translation>全部 %1 个条目完好无损。</translation>
    </message>
    <message>
        <source>%1 of %2 entries failed the test:</source>
        <translation>%2 个条目中有 %1 个未通过测试：</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>……另有 %1 个</translation>
    </message>
    <message>
        <source>The test stopped after %1 of %2 entries.</source>
        <translation>测试在 %2 个条目中的第 %1 个之后停止。</translation>
    </message>
    <message>
        <source>Error Message from Zip Engine: %1</source>
        <translation>来自 Zip 引擎的错误信息：%1</translation>
    </message>
    <message>
        <source>Part of a name, or a pattern such as *.txt (Esc closes)</source>
        <translation>名称的一部分，或 *.txt 这样的模式（Esc 关闭）</translation>
    </message>
    <message>
        <source>Fi&amp;nd...</source>
        <translation>查找(&amp;N)...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Close Tarvil</source>
        <translation>关闭 Tarvil</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Create new ZIP</source>
        <translation>新建 ZIP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open existing ZIP</source>
        <translation>打开现有的 ZIP</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete selected ZIP</source>
        <translation>删除所选 ZIP</translation>
    </message>
    <message>
        <source>Extr.</source>
        <translation>解压</translation>
    </message>
    <message>
        <source>Extract file(s) from ZIP</source>
        <translation>从 ZIP 解压文件</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add file(s) to ZIP</source>
        <translation>向 ZIP 添加文件</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Delete file(s) from ZIP</source>
        <translation>从 ZIP 删除文件</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Open/View selected file</source>
        <translation>打开/查看所选文件</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Run installation from within ZIP</source>
        <translation>运行 ZIP 中的安装程序</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Tarvil Help</source>
        <translation>Tarvil 帮助</translation>
    </message>
    <message>
        <source>ZIP File:</source>
        <translation>ZIP 文件：</translation>
    </message>
    <message>
        <source>files</source>
        <translation>个文件</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New ZIP...</source>
        <translation>新建 ZIP(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Open ZIP...</source>
        <translation>打开 ZIP(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Delete ZIP...</source>
        <translation>删除 ZIP(&amp;D)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>操作(&amp;A)</translation>
    </message>
    <message>
        <source>E&amp;xtract from ZIP...</source>
        <translation>从 ZIP 解压(&amp;X)...</translation>
    </message>
    <message>
        <source>A&amp;dd to ZIP...</source>
        <translation>添加到 ZIP(&amp;D)...</translation>
    </message>
    <message>
        <source>Add &amp;Encrypted...</source>
        <translation>加密添加(&amp;E)...</translation>
    </message>
    <message>
        <source>Delete &amp;from ZIP...</source>
        <translation>从 ZIP 删除(&amp;F)...</translation>
    </message>
    <message>
        <source>Open/&amp;View</source>
        <translation>打开/查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>测试(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>安装(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Index...</source>
        <translation>目录...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Create New ZIP...</source>
        <translation>新建 ZIP...</translation>
    </message>
    <message>
        <source>Delete ZIP...</source>
        <translation>删除 ZIP...</translation>
    </message>
    <message>
        <source>Extract from ZIP...</source>
        <translation>从 ZIP 解压...</translation>
    </message>
    <message>
        <source>Add to ZIP...</source>
        <translation>添加到 ZIP...</translation>
    </message>
    <message>
        <source>Add Encrypted...</source>
        <translation>加密添加...</translation>
    </message>
    <message>
        <source>Delete from ZIP...</source>
        <translation>从 ZIP 删除...</translation>
    </message>
    <message>
        <source>Open/View</source>
        <translation>打开/查看</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>安装...</translation>
    </message>
    <message>
        <source>File Name (Click on column header to sort)</source>
        <translation>文件名（单击列标题排序）</translation>
    </message>
    <message>
        <source>Compr Size</source>
        <translation>压缩大小</translation>
    </message>
    <message>
        <source>Uncmpr Size</source>
        <translation>原始大小</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日期/时间</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid self-extracting EXE. </source>
        <translation>错误 - 该文件不是有效的自解压 EXE。</translation>
    </message>
    <message>
        <source>ERROR - file is not a valid ZIP archive. </source>
        <translation>错误 - 该文件不是有效的 ZIP 压缩包。</translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>最近使用(&amp;R)</translation>
    </message>
    <message>
        <source>Unable to delete : %1</source>
        <translation>无法删除：%1</translation>
    </message>
    <message>
        <source>Unable to delete directory : %1</source>
        <translation>无法删除文件夹：%1</translation>
    </message>
    <message>
        <source>ERROR: file not found %1.</source>
        <translation>错误：找不到文件 %1。</translation>
    </message>
    <message>
        <source>ERROR - no files to open or view.</source>
        <translation>错误 - 没有可打开或查看的文件。</translation>
    </message>
    <message>
        <source>ERROR - only one file at a time can be opened or viewed.</source>
        <translation>错误 - 一次只能打开或查看一个文件。</translation>
    </message>
    <message>
        <source>ERROR - unable to open or view file.</source>
        <translation>错误 - 无法打开或查看文件。</translation>
    </message>
    <message>
        <source>ERROR - unable to extract or launch file.</source>
        <translation>错误 - 无法解压或启动文件。</translation>
    </message>
    <message>
        <source>This archive contains an INSTALL.EXE or SETUP.EXE program.<byte value="xd"/>Do you want to extract the archive into a temporary folder and<byte value="xd"/>run the installation?</source>
        <translation>此压缩包包含 INSTALL.EXE 或 SETUP.EXE 程序。<byte value="xd"/>是否将压缩包解压到临时文件夹并<byte value="xd"/>运行安装程序？</translation>
    </message>
    <message>
        <source>Unable to perform the installation</source>
        <translation>无法执行安装</translation>
    </message>
    <message>
        <source>Full help is not yet available. Do you want to view the Tarvil information file?</source>
        <translation>完整的帮助尚不可用。是否查看 Tarvil 说明文件？</translation>
    </message>
    <message>
        <source>Unable to find TARVIL.TXT.</source>
        <translation>找不到 TARVIL.TXT。</translation>
    </message>
    <message>
        <source>Clear the Tarvil temporary folder before closing?</source>
        <translation>关闭前清空 Tarvil 临时文件夹？</translation>
    </message>
    <message>
        <source>This file is %1.</source>
        <translation>此文件是 %1。</translation>
    </message>
    <message>
        <source>ERROR - %1.</source>
        <translation>错误 - %1。</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>CP857 (DOS, Turkish)</source>
        <translation>CP857 (DOS，土耳其语)</translation>
    </message>
    <message>
        <source>CP1254 (Windows, Turkish)</source>
        <translation>CP1254 (Windows，土耳其语)</translation>
    </message>
    <message>
        <source>CP737 (DOS, Greek)</source>
        <translation>CP737 (DOS，希腊语)</translation>
    </message>
    <message>
        <source>CP1253 (Windows, Greek)</source>
        <translation>CP1253 (Windows，希腊语)</translation>
    </message>
    <message>
        <source>KOI8-R (Unix, Russian)</source>
        <translation>KOI8-R (Unix，俄语)</translation>
    </message>
    <message>
        <source>KOI8-U (Unix, Ukrainian)</source>
        <translation>KOI8-U (Unix，乌克兰语)</translation>
    </message>
    <message>
        <source>&amp;Automatic (%1, Unix names as stored)</source>
        <translation>自动(&amp;A) (%1，Unix 名称按原样)</translation>
    </message>
    <message>
        <source>%1 encrypted files were skipped: the password is wrong</source>
        <translation>已跳过 %1 个加密文件：密码错误</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: no password was given</source>
        <translation>%1 个加密条目未测试：未提供密码</translation>
    </message>
    <message>
        <source>%1 encrypted entries were not tested: the password is wrong</source>
        <translation>%1 个加密条目未测试：密码错误</translation>
    </message>
    <message>
        <source>%1 of %2 entries are intact.</source>
        <translation>%2 个条目中有 %1 个完好无损。</translation>
    </message>
</context>
<context>
    <name>tarvil::TMsgform</name>
    <message>
        <source>Progress Information</source>
        <translation>进度信息</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>File progress</source>
        <translation>文件进度</translation>
    </message>
    <message>
        <source>File being manipulated</source>
        <translation>正在处理的文件</translation>
    </message>
    <message>
        <source>%1 of %2 files, %3 of %4</source>
        <translation>%1 / %2 个文件，%3 / %4</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/秒</translation>
    </message>
    <message>
        <source>%1/s, %2:%3 left</source>
        <translation>%1/秒，剩余 %2:%3</translation>
    </message>
</context>
</TS>
