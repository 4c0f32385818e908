REM k805－レイヤ→線幅変換
@echo off
REM #jww
REM #cd
REM #zw
REM #gn
REM #h1
REM #g1
REM #hc 線幅を変換する要素を範囲選択してください
REM #e
REM k805.exe の画面で表を選んで［ＯＫ］を押すと、選択した要素の線幅を変換します。
REM ［キャンセル］や右上の×で閉じると、図面は変わりません。
REM start を付けずに起動するので、画面が閉じるまでこのバッチファイルは終わりません。
REM Jw_cad はバッチファイルが終わってから JWC_TEMP.TXT を読み込みます。
"%~dp0k805.exe"
