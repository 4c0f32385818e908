REM k805－表②で線幅変換（画面なし・コピーして編集用）
@echo off
REM #jww
REM #cd
REM #zw
REM #h1
REM #g1
REM #hc 線幅を変換する要素を範囲選択してください
REM #e
REM ----------------------------------------------------------------------
REM k805.exe の画面を開かずに、指定した表で線幅を変換します。
REM このファイルはコピーして、好きな表と要素の組合せで使うためのものです。
REM
REM  1. このファイルをコピーして、同じフォルダに別の名前で保存します。
REM     例： k805-表3.bat
REM  2. 1行目の「REM」の後ろを書き換えます。
REM     Jw_cad の外部変形の一覧には、この1行目が表示されます。
REM  3. 下の TABLE= の後ろに、使う表の番号を書きます。
REM     表①なら 1、表⑳なら 20 です。
REM  4. 下の KINDS= の後ろに、線・円・円弧のほかに変換する要素を書きます。
REM       points      点（画面の「点」）
REM       dimensions  寸法図形（画面の「寸法図形」）
REM       solids      ソリッド（画面の「ソリッド」）
REM       any-colour  任意色のソリッド（画面の「任意色」。solids と一緒に書きます）
REM     いくつか書くときは、空白を入れずに「,」で区切ります。
REM       例： set "KINDS=points,solids,any-colour"
REM     線・円・円弧だけを変換するときは none と書きます。
REM     何も書かないと、k805.exe の画面で最後に閉じたときのチェックのとおりになります。
REM  5. レイヤ名の規則（k805-names.txt）で線幅を決めるときは、下の2か所の
REM     「--table %TABLE%」の後ろに、空白を1つ入れて次のように書き足します。
REM       --name-rules "%~dp0k805-names.txt"
REM     規則に合う名前のレイヤは規則の線幅に、ほかのレイヤは表の線幅になります。
REM     --name-rules には、Jw_cad が書くレイヤ名が要ります。上の「REM ＃h1」の
REM     行の前に「REM ＃gn」の1行を加えてください（＃は半角で書きます。k805.bat
REM     と同じ並びです）。この行がないと図面にレイヤ名がなく、表だけで変換します。
REM  6. 選んだ範囲にブロック図形があると、変換せずに止まります（変換すると、
REM     Jw_cad がブロック図形を図面から消すためです）。消えてもよいときは、
REM     下の OPTIONS= の後ろに --allow-block-loss と書きます。
REM       例： set "OPTIONS=--allow-block-loss"
REM     消えたブロック図形は、Jw_cad の［戻る］で元に戻せます。
REM  7. 保存するときは、文字コードを Shift_JIS（ANSI）のままにします。
REM ----------------------------------------------------------------------
setlocal
set "TABLE=2"
set "KINDS="
set "OPTIONS="

if "%KINDS%"=="" goto stored_kinds
"%~dp0k805-batch.exe" --table %TABLE% --kinds %KINDS% %OPTIONS% "%~dp0JWC_TEMP.TXT"
goto converted
:stored_kinds
"%~dp0k805-batch.exe" --table %TABLE% %OPTIONS% "%~dp0JWC_TEMP.TXT"
:converted
if errorlevel 1 goto failed
exit /b 0
:failed
echo.
echo 線幅を変換できませんでした（理由は上のメッセージのとおりです）。図面は変わりません。
pause
