﻿[Playlist]
FILE2 = ../b.mp3 File1=\\a.mp3
File10=file:///home/u/c.mp3
filename=x
