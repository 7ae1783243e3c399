<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>FileErrorText</name>
    <message>
        <source>File: %1</source>
        <extracomment>The last line of an error box about a file; %1 is the file&apos;s path in quotes.</extracomment>
        <translation>文件：%1</translation>
    </message>
</context>
<context>
    <name>MediaFailureText</name>
    <message>
        <source>There is no recording for item %1: the Sound folder beside Sorvanto is missing. Reinstall Sorvanto to bring back its recordings.</source>
        <translation>第 %1 项没有录音：程序旁边的录音文件夹不见了。请重新安装本程序，找回所有录音。</translation>
    </message>
    <message>
        <source>This recording cannot be played: the folder it should be in is missing. Check the folder, or reinstall Sorvanto.</source>
        <translation>无法播放这段录音：它所在的文件夹不见了。请检查该文件夹，或重新安装本程序。</translation>
    </message>
    <message>
        <source>The recording for item %1 is missing from the Sound folder. Reinstall Sorvanto, or put an MP3 recording named %2 into that folder.</source>
        <translation>录音文件夹里缺少第 %1 项的录音。请重新安装本程序，或把名为 %2 的 MP3 录音放进该文件夹。</translation>
    </message>
    <message>
        <source>This recording is missing. Put the MP3 file back, or reinstall Sorvanto.</source>
        <translation>找不到这段录音。请把这个 MP3 文件放回原处，或重新安装本程序。</translation>
    </message>
    <message>
        <source>There is a folder where this recording should be. Replace the folder with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>录音所在的位置是一个文件夹，而不是录音文件。请用 MP3 录音替换这个文件夹，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This is not an ordinary file, so it cannot be a recording. Replace it with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>这不是普通文件，所以不可能是录音。请用 MP3 录音替换它，或重新安装本程序。</translation>
    </message>
    <message>
        <source>Sorvanto is not allowed to read this recording. Allow your user account to read the file, or reinstall Sorvanto.</source>
        <translation>本程序没有读取这段录音的权限。请允许您的用户帐户读取该文件，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This recording is a link that leads round in a circle and never reaches a file. Replace it with the MP3 recording.</source>
        <translation>这段录音是一个绕圈指向自己的链接，永远找不到真正的文件。请用 MP3 录音替换它。</translation>
    </message>
    <message>
        <source>This recording could not be read (system error %1). Check the disk, or reinstall Sorvanto.</source>
        <translation>无法读取这段录音（系统错误 %1）。请检查磁盘，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This file is too large to be a phrase recording: it has %1 MiB, and Sorvanto plays files of at most %2 MiB. Replace it with the recording of the phrase.</source>
        <translation>这个文件太大，不可能是短语录音：它有 %1 兆字节，而本程序最多只播放 %2 兆字节的文件。请换成这个短语的录音。</translation>
    </message>
    <message>
        <source>This file is too large to be a phrase recording: it has more than %1 MiB, the most Sorvanto plays. Replace it with the recording of the phrase.</source>
        <translation>这个文件太大，不可能是短语录音：它超过了本程序最多能播放的 %1 兆字节。请换成这个短语的录音。</translation>
    </message>
    <message>
        <source>This recording is an empty file. Replace it with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>这段录音是一个空文件。请用 MP3 录音替换它，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This file is a WAV recording, not an MP3 recording. Convert it to MP3, or replace it with the MP3 recording.</source>
        <translation>这个文件是 WAV 格式的录音，不是 MP3 录音。请把它转换成 MP3，或用 MP3 录音替换它。</translation>
    </message>
    <message>
        <source>This file is an Ogg recording, not an MP3 recording. Convert it to MP3, or replace it with the MP3 recording.</source>
        <translation>这个文件是 Ogg 格式的录音，不是 MP3 录音。请把它转换成 MP3，或用 MP3 录音替换它。</translation>
    </message>
    <message>
        <source>This file is a FLAC recording, not an MP3 recording. Convert it to MP3, or replace it with the MP3 recording.</source>
        <translation>这个文件是 FLAC 格式的录音，不是 MP3 录音。请把它转换成 MP3，或用 MP3 录音替换它。</translation>
    </message>
    <message>
        <source>This file holds no MP3 audio. Replace it with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>这个文件里没有 MP3 音频。请用 MP3 录音替换它，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This file holds MP%1 audio, not MP3. Convert it to MP3, or replace it with the MP3 recording.</source>
        <extracomment>MP%1 names an older kind of MPEG audio: MP1 or MP2.</extracomment>
        <translation>这个文件里是 MP%1 音频，不是 MP3。请把它转换成 MP3，或用 MP3 录音替换它。</translation>
    </message>
    <message>
        <source>This file is damaged or is not an MP3 recording. Replace it with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>这个文件已损坏，或者不是 MP3 录音。请用 MP3 录音替换它，或重新安装本程序。</translation>
    </message>
    <message>
        <source>This MP3 recording uses a sound format Sorvanto cannot play. Encode it again as an ordinary mono or stereo MP3.</source>
        <translation>这段 MP3 录音使用了本程序无法播放的声音格式。请把它重新编码成普通的单声道或立体声 MP3。</translation>
    </message>
    <message>
        <source>The sound format of this recording changes part way through, so it cannot be played. Encode it again as one MP3 recording.</source>
        <translation>这段录音的声音格式中途发生了变化，因此无法播放。请把它重新编码成一段完整的 MP3 录音。</translation>
    </message>
    <message>
        <source>The MP3 decoder could not start, so no recording can be played. Close some other programs and try again.</source>
        <translation>MP3 解码器无法启动，所以无法播放任何录音。请关闭一些其他程序后再试。</translation>
    </message>
    <message>
        <source>This recording plays for more than %1 minutes, too long to be a phrase. Replace it with the recording of the phrase.</source>
        <translation>这段录音长达 %1 分钟以上，不可能是一个短语。请换成这个短语的录音。</translation>
    </message>
    <message>
        <source>This recording cannot be played. Replace it with the MP3 recording, or reinstall Sorvanto.</source>
        <translation>无法播放这段录音。请用 MP3 录音替换它，或重新安装本程序。</translation>
    </message>
    <message>
        <source>Sorvanto cannot play any sound: there is no sound device, or the sound service is not running. Connect speakers or headphones, or start the sound service, then select the phrase again.</source>
        <translation>本程序无法播放任何声音：没有声音设备，或者声音服务没有运行。请连接扬声器或耳机，或者启动声音服务，然后再选择一次这个短语。 </translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <extracomment>An error box&apos;s whole text when a failure says nothing of itself. Below it is Qt&apos;s own OK button, 确定 in Qt&apos;s Chinese: these files list every character the program can show.</extracomment>
        <translation>发生了未知错误。 </translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>要查找的文字</translation>
    </message>
    <message>
        <source>Chinese, Korean or pinyin</source>
        <extracomment>Right-clicked, the text box shows Qt&apos;s own menu, in Qt&apos;s Chinese 撤消, 重做, 剪切, 复制, 粘贴, 删除 and 全选: these files list every character the program can show.</extracomment>
        <translation>中文、韩语或拼音</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>匹配项</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>Which of the matches is selected, and how many there are: &quot;3 / 12&quot;.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 个匹配</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n 个匹配</numerusform>
        </translation>
    </message>
    <message>
        <source>1 close match</source>
        <translation>1 个相近匹配</translation>
    </message>
    <message numerus="yes">
        <source>%n close matches</source>
        <translation>
            <numerusform>%n 个相近匹配</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 / %2 close</source>
        <extracomment>Which of the close (not exact) matches is selected, and how many there are: &quot;3 / 12 close&quot;.</extracomment>
        <translation>%1 / %2（相近）</translation>
    </message>
    <message numerus="yes">
        <source>%n related</source>
        <translation>
            <numerusform>%n 个相关</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The matches, then the related items after them: &quot;2 matches · 3 related&quot;.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1 / %2 related</source>
        <extracomment>Which of the matches is selected, a related item and not an exact match: &quot;4 / 12 related&quot;.</extracomment>
        <translation>%1 / %2（相关）</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>More useful free software</source>
        <translation>提供更多实用免费软件</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Software update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Vocabulary</source>
        <translation>词汇表</translation>
    </message>
    <message>
        <source>Pronunciation player</source>
        <translation>发音播放器</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Velmora, pronounced by real people</source>
        <translation>Velmora，真人发音。</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>The menu shows each entry&apos;s key beside it in Qt&apos;s words; Enter is 回车 and Space 空格 in Qt&apos;s Chinese: these files list every character the program can show.</extracomment>
        <translation>播放</translation>
    </message>
    <message>
        <source>Play slowly</source>
        <translation>慢速播放</translation>
    </message>
    <message>
        <source>Show large</source>
        <translation>放大显示</translation>
    </message>
    <message>
        <source>Copy the row</source>
        <translation>复制整行</translation>
    </message>
    <message>
        <source>Copy the Chinese</source>
        <translation>复制中文</translation>
    </message>
    <message>
        <source>Copy the Korean</source>
        <translation>复制韩语</translation>
    </message>
    <message>
        <source>Copy the romanization</source>
        <translation>复制罗马字</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Topics</source>
        <extracomment>The list&apos;s menu: a submenu of the topics the list runs through, to jump to one.</extracomment>
        <translation>话题</translation>
    </message>
    <message>
        <source>Next topic</source>
        <translation>下一个话题</translation>
    </message>
    <message>
        <source>Previous topic</source>
        <translation>上一个话题</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>The list&apos;s menu: opens the sheet of what each key does (F1).</extracomment>
        <translation>快捷键</translation>
    </message>
</context>
<context>
    <name>TKeySheet</name>
    <message>
        <source>Keys</source>
        <extracomment>The sheet F1 opens: what each key does in the list, the find bar, the phrase shown large and the topics. Key names as Qt&apos;s Chinese writes them: Enter is 回车, Space 空格.</extracomment>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>The list</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>Arrows, Page Up/Down, Home/End</source>
        <translation>方向键、PgUp/PgDown、Home/End</translation>
    </message>
    <message>
        <source>Select an item and hear it</source>
        <translation>选择一项并听发音</translation>
    </message>
    <message>
        <source>Enter, Space</source>
        <translation>回车、空格</translation>
    </message>
    <message>
        <source>Hear it again</source>
        <translation>再听一遍</translation>
    </message>
    <message>
        <source>Shift+Enter</source>
        <translation>Shift+回车</translation>
    </message>
    <message>
        <source>Hear it slowly</source>
        <translation>慢速播放</translation>
    </message>
    <message>
        <source>Ctrl+Enter</source>
        <translation>Ctrl+回车</translation>
    </message>
    <message>
        <source>Show it large</source>
        <translation>放大显示</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Copy the row</source>
        <translation>复制整行</translation>
    </message>
    <message>
        <source>Right click, Menu key</source>
        <translation>右键单击、菜单键</translation>
    </message>
    <message>
        <source>More: copy a half, the topics</source>
        <translation>更多：复制中文或韩语、话题</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Typing, Ctrl+F</source>
        <translation>直接输入、Ctrl+F</translation>
    </message>
    <message>
        <source>Find in Chinese, Korean or pinyin</source>
        <translation>按中文、韩语或拼音查找</translation>
    </message>
    <message>
        <source>Enter, F3, Down</source>
        <translation>回车、F3、下方向键</translation>
    </message>
    <message>
        <source>Go to the next match</source>
        <translation>转到下一个匹配</translation>
    </message>
    <message>
        <source>Shift+F3, Up</source>
        <translation>Shift+F3、上方向键</translation>
    </message>
    <message>
        <source>Go to the match before</source>
        <translation>转到上一个匹配</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>关闭查找栏</translation>
    </message>
    <message>
        <source>Shown large</source>
        <translation>放大显示时</translation>
    </message>
    <message>
        <source>Say it again</source>
        <translation>再读一遍</translation>
    </message>
    <message>
        <source>Say it slowly</source>
        <translation>慢速朗读</translation>
    </message>
    <message>
        <source>Up, Down, the wheel</source>
        <translation>上下方向键、滚轮</translation>
    </message>
    <message>
        <source>The item before or after</source>
        <translation>上一项或下一项</translation>
    </message>
    <message>
        <source>Ctrl+C, right click</source>
        <translation>Ctrl+C、右键单击</translation>
    </message>
    <message>
        <source>Copy it</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Esc, a left click</source>
        <translation>Esc、左键单击</translation>
    </message>
    <message>
        <source>Close it</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>话题</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Choose a topic by stage of the journey</source>
        <translation>按旅行阶段选择话题</translation>
    </message>
    <message>
        <source>Ctrl+Page Up/Down</source>
        <translation>Ctrl+PgUp/PgDown</translation>
    </message>
    <message>
        <source>The topic before or after</source>
        <translation>上一个或下一个话题</translation>
    </message>
</context>
<context>
    <name>TLargeDisplay</name>
    <message>
        <source>Phrase shown large</source>
        <translation>放大显示的短语</translation>
    </message>
    <message>
        <source>Esc to close</source>
        <extracomment>In a corner of the phrase shown large: the key that closes it.</extracomment>
        <translation>Esc 关闭</translation>
    </message>
    <message>
        <source>Say it</source>
        <extracomment>A button on the phrase shown large: says the phrase again.</extracomment>
        <translation>朗读</translation>
    </message>
    <message>
        <source>Slowly</source>
        <extracomment>A button on the phrase shown large: says the phrase slowly.</extracomment>
        <translation>慢速</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>The menu of the phrase shown large (a right click): copies the item as the list shows it.</extracomment>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy the Korean</source>
        <translation>复制韩语</translation>
    </message>
    <message>
        <source>Say it slowly</source>
        <translation>慢速朗读</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TListHint</name>
    <message>
        <source>Type to find · F1 shows all the keys
Ctrl+Enter shows large · Shift+Enter says slowly</source>
        <extracomment>A note at the bottom of the list the first time it has the focus: what typing and the keys do. Two lines, each as wide as the list at most.</extracomment>
        <translation>输入即可查找 · F1 查看全部按键
Ctrl+回车 放大 · Shift+回车 慢速</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Goes to the end of the recording.</extracomment>
        <translation>跳到结尾</translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Goes back to the start of the recording.</extracomment>
        <translation>回到开头</translation>
    </message>
    <message>
        <source>Step</source>
        <extracomment>Goes a tenth of a second forward.</extracomment>
        <translation>前进</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Goes a tenth of a second back.</extracomment>
        <translation>后退</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>弹出</translation>
    </message>
    <message>
        <source>This player cannot record</source>
        <translation>这个播放器不能录音。 </translation>
    </message>
    <message>
        <source>This player has nothing to eject</source>
        <translation>这个播放器没有可以弹出的东西。 </translation>
    </message>
</context>
<context>
    <name>TSkinData</name>
    <message>
        <source>The window&apos;s skin cannot be read from this file. Reinstall Sorvanto.</source>
        <translation>无法从这个文件读取窗口外观。请重新安装本程序。</translation>
    </message>
</context>
<context>
    <name>TTopicMenu</name>
    <message>
        <source>Everyday phrases</source>
        <translation>日常用语</translation>
    </message>
    <message>
        <source>Flights and arrival</source>
        <translation>航班与入境</translation>
    </message>
    <message>
        <source>Getting around</source>
        <translation>出行</translation>
    </message>
    <message>
        <source>Staying</source>
        <translation>住宿</translation>
    </message>
    <message>
        <source>Eating and drinking</source>
        <translation>餐饮</translation>
    </message>
    <message>
        <source>Shopping</source>
        <translation>购物</translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation>观光</translation>
    </message>
    <message>
        <source>Money</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Trouble and health</source>
        <translation>求助与就医</translation>
    </message>
    <message>
        <source>Time and numbers</source>
        <translation>时间与数字</translation>
    </message>
</context>
</TS>
